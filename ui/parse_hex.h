#pragma once
#include <cstdint>

#include "formats/hex_digit.h"

// Typed text to a 16-bit value: other characters are skipped, and only the
// last four digits count.
uint16_t parse_hex(const char* text);
