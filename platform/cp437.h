#pragma once
#include <cstdint>

#include "platform/curses.h"

// The Unicode character that code page 437 shows for a byte; 0 shows blank.
char32_t cp437_to_unicode(uint8_t byte);
// The byte that code page 437 shows as the character, the same table read
// backwards; ASCII stands for itself (control codes included), and 0 means
// that code page 437 has no such character.
uint8_t unicode_to_cp437(char32_t character);

// True when the locale can show Unicode; otherwise bytes outside printable
// ASCII are shown as '?'.
bool unicode_screen();
void detect_unicode_screen();

// Writes one byte at the window's cursor as one cell in the window's current
// attribute. A raw control byte never reaches curses.
void add_cp437(WINDOW* window, uint8_t byte);
