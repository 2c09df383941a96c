/*
 * Holds the names that format_register_list joins; the two U-stack tables have s where the S-stack
 * ones have u.
 */
#include "disasm/register_names.h"

const char* const pshs_register_names[8] = {"pc,", "u,", "y,", "x,", "dp,", "b,", "a,", "cc,"};
const char* const puls_register_names[8] = {"cc,", "a,", "b,", "dp,", "x,", "y,", "u,", "pc,"};
const char* const pshu_register_names[8] = {"pc,", "s,", "y,", "x,", "dp,", "b,", "a,", "cc,"};
const char* const pulu_register_names[8] = {"cc,", "a,", "b,", "dp,", "x,", "y,", "s,", "pc,"};
