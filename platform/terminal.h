#pragma once
#include "platform/curses.h"

// Blocking reads that treat an error as the terminal being gone (end of
// input or hang-up) and leave the program instead of spinning.
int window_key(WINDOW* window);
void window_line(WINDOW* window, char* buffer, int capacity);

// Ends curses and the program with status 0; used when the terminal is gone.
[[noreturn]] void terminal_lost();
