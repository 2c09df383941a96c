#pragma once
#include <map>
#include <string>

#include "asm/assembly.h"

// The listing: per line the address, up to five bytes a row, the cycle text,
// the line number and the source text; then the symbol table.
std::string listing_text(const Assembly& assembly);

// "name EQU $XXXX" per symbol, sorted by name.
std::string symbols_text(const std::map<std::string, int32_t>& symbols);
