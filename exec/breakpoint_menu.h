#pragma once

// The Breakpoint menu: add, delete, clear and show breakpoints.
void breakpoint_menu();
