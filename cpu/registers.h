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

// A register as the data sheet's TFR and EXG read it, in 16 bits: A and B
// with $FF above them, CC and DP in both halves, the other codes all ones.
// An 8-bit destination takes the low byte, which is the register itself.
uint16_t get_register_by_code_widened(unsigned code);

// PSH and PUL mask bits ($01 CC, $02 A, $04 B, $08 DP, $10 X, $20 Y, $40 the
// other stack pointer, $80 PC): bit $40 is U for the S-stack instructions
// (use_u_stack false) and S for the U-stack ones (true). Inline, so that a push or
// pull with a constant bit is a plain register access.
inline uint16_t& register_for_bit(bool use_u_stack, unsigned bit) {
    switch (bit) {
        case 0x01: return machine.cc;
        case 0x02: return machine.a;
        case 0x04: return machine.b;
        case 0x08: return machine.dp;
        case 0x10: return machine.x;
        case 0x20: return machine.y;
        case 0x40: return use_u_stack ? machine.s : machine.u;
        default: return machine.pc;
    }
}

inline uint16_t get_register_by_bit(bool use_u_stack, unsigned bit) { return register_for_bit(use_u_stack, bit); }

inline void set_register_by_bit(bool use_u_stack, unsigned bit, uint16_t value) {
    register_for_bit(use_u_stack, bit) = bit < 0x10 ? value & 0xFF : value;
}
