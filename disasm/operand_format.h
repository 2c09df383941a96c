#pragma once
#include <cstdint>

// The operand formatters write listing_line.operand for the instruction at
// address. They find their bytes from listing_line.length, which the calling
// group has just set: operands count back from the end of the instruction,
// indexed offsets follow the postbyte.

// Forms of format_immediate_operand.
enum ImmediateForm : int {
    IMMEDIATE_8 = 1,
    IMMEDIATE_16 = 2,
    PSHS_LIST = 3,
    PULS_LIST = 4,
    PSHU_LIST = 5,
    PULU_LIST = 6,
    TFR_PAIR = 7,
    EXG_PAIR = 8,
};

void format_immediate_operand(int form, uint16_t address);
void format_direct_operand(uint16_t address);
void format_extended_operand(uint16_t address);
// size 1 for an 8-bit offset, 2 for a 16-bit one.
void format_relative_operand(int size, uint16_t address);
// Returns the number of offset bytes after the postbyte (0, 1 or 2).
int format_indexed_operand(uint16_t address);
