#pragma once

// The Monitor menu and its commands.
void monitor_menu();
