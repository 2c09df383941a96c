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

// The instruction at address in the 65,536-byte memory image, read there
// directly so that listing never disturbs the I/O page. A byte that starts no
// instruction lists as a one-byte constant.
ListingLine disassemble_instruction(const uint8_t* memory, uint16_t address);
