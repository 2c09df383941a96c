#pragma once

// The Run menu: chooses the run mode.
void run_menu();
