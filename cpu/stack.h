#pragma once
#include <cstdint>

#include "cpu/machine_state.h"
#include "cpu/memory_map.h"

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
// (1). Each returns the number of bytes moved.
int push_registers(int use_u_stack, unsigned mask);
int pull_registers(int use_u_stack, unsigned mask);
