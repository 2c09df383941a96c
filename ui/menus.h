#pragma once
#include "platform/curses.h"

// Vertical choice lists: Enter returns the index, Esc returns -1, the arrows
// wrap. pull_down_menu makes and deletes its own window, opening on entry 0;
// list_menu runs in the caller's window and leaves it in place.
int pull_down_menu(int count, const char* const* entries, int top, int left);
int list_menu(WINDOW* window, int count, const char* const* entries, int selected);
