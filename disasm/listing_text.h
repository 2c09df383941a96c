#pragma once
#include <string>
#include <string_view>

#include "disasm/listing_line.h"

// One listing line as text, the way the Step, Trace and Disassembly listings
// lay it out from their column 1: address and codes first, the mnemonic 25
// columns on, the operand at 35 and the cycle text at 51. Each text is
// written over whatever the one before it left there, as on the screen, so a
// full push list runs into the cycle column. The operand bytes are the raw
// ones ("fcc" holds the byte itself); how to show them is the caller's.
std::string listing_text(const ListingLine& line);
// The same with another operand text in place of the line's own.
std::string listing_text(const ListingLine& line, std::string_view operand);
