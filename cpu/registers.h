#pragma once
#include <cstdint>

#include "cpu/machine_state.h"

inline uint16_t get_d() { return static_cast<uint16_t>(machine.a << 8 | machine.b); }
inline void set_d(unsigned value) {
    machine.a = (value >> 8) & 0xFF;
    machine.b = value & 0xFF;
}

// TFR and EXG postbyte nibbles: 0 D, 1 X, 2 Y, 3 U, 4 S, 5 PC, 8 A, 9 B,
// 10 CC, 11 DP; the other codes read 0 and ignore writes.
uint16_t get_register_by_code(unsigned code);
void set_register_by_code(unsigned code, uint16_t value);

// PSH and PUL mask bits; bit $40 is the other stack pointer: U for the
// S-stack instructions (use_u_stack 0), S for the U-stack ones (1).
uint16_t get_register_by_bit(int use_u_stack, unsigned bit);
void set_register_by_bit(int use_u_stack, unsigned bit, uint16_t value);
