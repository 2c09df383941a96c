#pragma once
#include <cstdint>

// Each group returns 1 after filling mnemonic, length, operand and
// cycles_text of listing_line when the opcode at address is one of its rows,
// and 0 with listing_line untouched otherwise.
int disasm_immediate_group(uint16_t address);
int disasm_direct_group(uint16_t address);
int disasm_indexed_group(uint16_t address);
int disasm_extended_group(uint16_t address);
int disasm_inherent_group(uint16_t address);
int disasm_branch_group(uint16_t address);
