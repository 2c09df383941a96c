#pragma once
#include <cstdint>

#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/registers.h"

// Pushes a return address on the S stack, low byte first at S - 1.
inline void push_word_s(uint16_t value) {
    machine.s = static_cast<uint16_t>(machine.s - 1);
    mem_write(machine.s, value & 0xFF);
    machine.s = static_cast<uint16_t>(machine.s - 1);
    mem_write(machine.s, value >> 8);
}

inline uint16_t pull_word_s() {
    const uint16_t value = mem_read_word(machine.s);
    machine.s = static_cast<uint16_t>(machine.s + 2);
    return value;
}

// The PSH and PUL sequences on the S stack (use_u_stack 0) or the U stack
// (1); each returns the number of bytes moved. The stack pointer is never in
// its own mask (bit $40 is the other one), so it can live in a local. When
// all twelve bytes a sequence can move lie below $FF00 without wrapping,
// they are plain image accesses with no range test each.

constexpr unsigned MOST_STACKED_BYTES = 12;

template <bool plain>
void stack_write(unsigned address, unsigned value) {
    if constexpr (plain)
        machine.memory[address] = static_cast<uint8_t>(value);
    else
        mem_write(static_cast<uint16_t>(address), value);
}

template <bool plain>
unsigned stack_read(unsigned address) {
    if constexpr (plain) return machine.memory[address];
    return mem_read(static_cast<uint16_t>(address));
}

template <int use_u_stack, bool plain>
int push_sequence(unsigned mask, unsigned& sp) {
    int bytes = 0;
    for (unsigned bit = 0x80; bit != 0; bit >>= 1) {
        if (!(mask & bit)) continue;
        const unsigned value = get_register_by_bit(use_u_stack, bit);
        sp = (sp - 1) & 0xFFFF;
        stack_write<plain>(sp, value);
        ++bytes;
        if (bit >= 0x10) {
            sp = (sp - 1) & 0xFFFF;
            stack_write<plain>(sp, value >> 8);
            ++bytes;
        }
    }
    return bytes;
}

template <int use_u_stack, bool plain>
int pull_sequence(unsigned mask, unsigned& sp) {
    int bytes = 0;
    for (unsigned bit = 0x01; bit <= 0x80; bit <<= 1) {
        if (!(mask & bit)) continue;
        unsigned value = stack_read<plain>(sp);
        sp = (sp + 1) & 0xFFFF;
        ++bytes;
        if (bit >= 0x10) {
            value = value << 8 | stack_read<plain>(sp);
            sp = (sp + 1) & 0xFFFF;
            ++bytes;
        }
        set_register_by_bit(use_u_stack, bit, static_cast<uint16_t>(value));
    }
    return bytes;
}

template <int use_u_stack>
int push_registers(unsigned mask) {
    uint16_t& stack_pointer = use_u_stack ? machine.u : machine.s;
    unsigned sp = stack_pointer;
    const bool plain = sp >= MOST_STACKED_BYTES && sp <= 0xFF00;
    const int bytes = plain ? push_sequence<use_u_stack, true>(mask, sp) : push_sequence<use_u_stack, false>(mask, sp);
    stack_pointer = static_cast<uint16_t>(sp);
    return bytes;
}

template <int use_u_stack>
int pull_registers(unsigned mask) {
    uint16_t& stack_pointer = use_u_stack ? machine.u : machine.s;
    unsigned sp = stack_pointer;
    const bool plain = sp <= 0xFF00 - MOST_STACKED_BYTES;
    const int bytes = plain ? pull_sequence<use_u_stack, true>(mask, sp) : pull_sequence<use_u_stack, false>(mask, sp);
    stack_pointer = static_cast<uint16_t>(sp);
    return bytes;
}
