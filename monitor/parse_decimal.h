#pragma once
#include <cstdint>

// Signed decimal text to a number: leading white space is skipped, one
// optional sign is taken, then digits up to the first other character; no
// digits give 0. Values beyond 32 bits wrap rather than overflow.
int32_t parse_decimal(const char* text);
