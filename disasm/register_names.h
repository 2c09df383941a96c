#pragma once

// Push lists run from bit 7 down, pull lists from bit 0 up: the order in
// which the 6809 stores or restores the registers. Every text ends in a comma.
extern const char* const pshs_register_names[8];
extern const char* const puls_register_names[8];
extern const char* const pshu_register_names[8];
extern const char* const pulu_register_names[8];

// TFR and EXG register codes 0 to 15.
extern const char* const transfer_register_names[16];

// Bits 6-5 of an indexed postbyte.
extern const char index_register_letters[4];
