#pragma once
#include <cstdint>

// One disassembled instruction as the listings print it. The capacities hold
// the longest texts any byte sequence gives: 25 characters of address and
// codes (five bytes), a 5-letter mnemonic, a 19-character register list while
// it is being built, and a 6-character cycle text.
struct ListingLine {
    char address_codes[32];
    char mnemonic[8];
    char operand[24];
    char cycles_text[8];
    int16_t length;
};

// The one line of the program; each disassemble_instruction rewrites it.
extern ListingLine listing_line;

// Formats the instruction at address into listing_line, reading the memory
// image directly so that listing never disturbs the I/O page.
void disassemble_instruction(uint16_t address);
