#pragma once
// The TFR and EXG register names are those of the register codes' table.
#include "cpu/transfer_registers.h"

// Push lists run from bit 7 down, pull lists from bit 0 up: the order in
// which the 6809 stores or restores the registers. Every text ends in a comma.
extern const char* const pshs_register_names[8];
extern const char* const puls_register_names[8];
extern const char* const pshu_register_names[8];
extern const char* const pulu_register_names[8];
