#pragma once
#include <cstdint>

// The Unicode character that code page 437 shows for a byte; 0 shows blank.
// Curses-free, for batch mode's text output as much as for the screen.
char32_t cp437_to_unicode(uint8_t byte);
// The byte that code page 437 shows as the character, the same table read
// backwards; ASCII stands for itself (control codes included), and 0 means
// that code page 437 has no such character.
uint8_t unicode_to_cp437(char32_t character);
