#pragma once
#include <cstdint>

#include "cpu/machine_state.h"
#include "cpu/transfer_registers.h"

inline uint16_t get_d() { return static_cast<uint16_t>(machine.a << 8 | machine.b); }
inline void set_d(unsigned value) {
    machine.a = (value >> 8) & 0xFF;
    machine.b = value & 0xFF;
}

// TFR and EXG register codes, as transfer_registers names them: an 8-bit
// register reads 0 to 255 and takes the low byte of a write; the codes that
// name no register read 0 and ignore writes.
inline uint16_t get_register_by_code(unsigned code) {
    const TransferRegister& reg = transfer_registers[code & 0x0F];
    if (reg.field) return machine.*reg.field;
    return reg.bits ? get_d() : 0;
}

inline void set_register_by_code(unsigned code, uint16_t value) {
    const TransferRegister& reg = transfer_registers[code & 0x0F];
    if (reg.field)
        machine.*reg.field = reg.bits == 8 ? value & 0xFF : value;
    else if (reg.bits)
        set_d(value);
}

// A register as the data sheet's TFR and EXG read it, in 16 bits: A and B
// with $FF above them, CC and DP in both halves, the other codes all ones.
// An 8-bit destination takes the low byte, which is the register itself.
inline uint16_t get_register_by_code_widened(unsigned code) {
    const TransferRegister& reg = transfer_registers[code & 0x0F];
    if (reg.bits == 16) return reg.field ? machine.*reg.field : get_d();
    if (reg.bits == 0) return 0xFFFF;
    const unsigned value = machine.*reg.field;
    const bool accumulator = reg.field == &MachineState::a || reg.field == &MachineState::b;
    return static_cast<uint16_t>(accumulator ? 0xFF00 | value : value * 0x0101);
}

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
