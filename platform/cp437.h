#pragma once
#include <cstdint>

#include "platform/cp437_table.h"
#include "platform/curses.h"

// True when the locale can show Unicode; otherwise bytes outside printable
// ASCII are shown as '?'.
bool unicode_screen();
void detect_unicode_screen();

// Writes one byte at the window's cursor as one cell in the window's current
// attribute. A raw control byte never reaches curses.
void add_cp437(WINDOW* window, uint8_t byte);
