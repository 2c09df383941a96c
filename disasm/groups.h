#pragma once
#include <cstdint>

#include "disasm/listing_line.h"

// The six instruction groups of the listing, as views over the opcode rows.
// Each returns 1 after filling mnemonic, length, operand and cycles_text of
// line when the opcode key at address is one of its rows, and 0 with line
// untouched otherwise.
int disasm_immediate_group(const uint8_t* memory, uint16_t address, ListingLine& line);
int disasm_direct_group(const uint8_t* memory, uint16_t address, ListingLine& line);
int disasm_indexed_group(const uint8_t* memory, uint16_t address, ListingLine& line);
int disasm_extended_group(const uint8_t* memory, uint16_t address, ListingLine& line);
int disasm_inherent_group(const uint8_t* memory, uint16_t address, ListingLine& line);
int disasm_branch_group(const uint8_t* memory, uint16_t address, ListingLine& line);
