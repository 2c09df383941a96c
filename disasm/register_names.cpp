/*
 * Holds the register texts that operand formatting picks by postbyte bits.
 */
#include "disasm/register_names.h"

const char* const pshs_register_names[8] = {"pc,", "u,", "y,", "x,", "dp,", "b,", "a,", "cc,"};
const char* const puls_register_names[8] = {"cc,", "a,", "b,", "dp,", "x,", "y,", "u,", "pc,"};
// The U stack's lists name s where the S stack's name u, as each can save the other pointer.
const char* const pshu_register_names[8] = {"pc,", "s,", "y,", "x,", "dp,", "b,", "a,", "cc,"};
const char* const pulu_register_names[8] = {"cc,", "a,", "b,", "dp,", "x,", "y,", "s,", "pc,"};

// Unassigned codes have a text too, so either half of a postbyte is a valid index.
const char* const transfer_register_names[16] = {
    "d", "x",  "y",  "u",  "s",  "pc", "??", "??",  // $0-$7
    "a", "b",  "cc", "dp", "??", "??", "??", "??",  // $8-$F
};

const char index_register_letters[4] = {'x', 'y', 'u', 's'};
