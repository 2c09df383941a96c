#pragma once
#include <cstdint>

// 0-15 for a hexadecimal digit, -1 for any other character.
int hex_digit_value(char ch);
// Typed text to a 16-bit value: other characters are skipped, and only the
// last four digits count.
uint16_t parse_hex(const char* text);
