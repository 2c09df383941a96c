#pragma once
#include <cstdint>
#include <utility>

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

// The PSH and PUL sequences on the S stack (use_u_stack false) or the U stack
// (true); each returns the number of bytes moved. The stack pointer is never in
// its own mask (bit $40 is the other one), so it can live in a local. When
// all twelve bytes a sequence can move lie below read_limit for a pull (below
// write_limit for a push) without wrapping, they are plain image accesses
// with no range test each.

constexpr unsigned MOST_STACKED_BYTES = 12;

// write_limit less 11, or 0 while write_limit is below 12: the twelve bytes
// below sp lie under write_limit without wrapping exactly when
// uint16_t(sp - 12) is below it, so a push tests that with one compare.
extern uint16_t plain_push_bound;
// read_limit less 11, or 0 while read_limit is below 11: the twelve bytes from
// sp up lie under read_limit exactly when sp is below it.
extern unsigned plain_pull_bound;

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

// One register of a sequence, its bit a constant so that the register is a
// plain field access; the plain form needs no wrap either.
template <bool use_u_stack, bool plain, unsigned bit>
inline void push_if_in_mask(unsigned mask, unsigned& sp, int& bytes) {
    if (!(mask & bit)) return;
    const unsigned value = get_register_by_bit(use_u_stack, bit);
    sp = plain ? sp - 1 : (sp - 1) & 0xFFFF;
    stack_write<plain>(sp, value);
    ++bytes;
    if constexpr (bit >= 0x10) {
        sp = plain ? sp - 1 : (sp - 1) & 0xFFFF;
        stack_write<plain>(sp, value >> 8);
        ++bytes;
    }
}

template <bool use_u_stack, bool plain, unsigned bit>
inline void pull_if_in_mask(unsigned mask, unsigned& sp, int& bytes) {
    if (!(mask & bit)) return;
    unsigned value = stack_read<plain>(sp);
    sp = plain ? sp + 1 : (sp + 1) & 0xFFFF;
    ++bytes;
    if constexpr (bit >= 0x10) {
        value = value << 8 | stack_read<plain>(sp);
        sp = plain ? sp + 1 : (sp + 1) & 0xFFFF;
        ++bytes;
    }
    set_register_by_bit(use_u_stack, bit, static_cast<uint16_t>(value));
}

// PC first ($80) down to CC ($01) for a push; the reverse for a pull.
template <bool use_u_stack, bool plain>
int push_sequence(unsigned mask, unsigned& sp) {
    int bytes = 0;
    [&]<unsigned... k>(std::integer_sequence<unsigned, k...>) {
        (push_if_in_mask<use_u_stack, plain, (0x80u >> k)>(mask, sp, bytes), ...);
    }(std::make_integer_sequence<unsigned, 8>{});
    return bytes;
}

template <bool use_u_stack, bool plain>
int pull_sequence(unsigned mask, unsigned& sp) {
    int bytes = 0;
    [&]<unsigned... k>(std::integer_sequence<unsigned, k...>) {
        (pull_if_in_mask<use_u_stack, plain, (0x01u << k)>(mask, sp, bytes), ...);
    }(std::make_integer_sequence<unsigned, 8>{});
    return bytes;
}

template <bool use_u_stack>
int push_registers(unsigned mask) {
    uint16_t& stack_pointer = use_u_stack ? machine.u : machine.s;
    unsigned sp = stack_pointer;
    const bool plain = static_cast<uint16_t>(sp - MOST_STACKED_BYTES) < plain_push_bound;
    const int bytes = plain ? push_sequence<use_u_stack, true>(mask, sp) : push_sequence<use_u_stack, false>(mask, sp);
    stack_pointer = static_cast<uint16_t>(sp);
    return bytes;
}

template <bool use_u_stack>
int pull_registers(unsigned mask) {
    uint16_t& stack_pointer = use_u_stack ? machine.u : machine.s;
    unsigned sp = stack_pointer;
    const bool plain = sp < plain_pull_bound;
    const int bytes = plain ? pull_sequence<use_u_stack, true>(mask, sp) : pull_sequence<use_u_stack, false>(mask, sp);
    stack_pointer = static_cast<uint16_t>(sp);
    return bytes;
}
