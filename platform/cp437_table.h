#pragma once
#include <cstdint>

// The Unicode character that code page 437 shows for a byte; 0 shows blank.
// Curses-free, for batch mode's text output as much as for the screen.
char32_t cp437_to_unicode(uint8_t byte);
