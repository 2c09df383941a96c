#pragma once
#include <cstdint>

#include "cpu/machine_state.h"

// Step and Trace add each instruction's count, a signed 16-bit value, to the
// 32-bit total. An unrecognised opcode leaves instruction_cycles alone, so
// the previous instruction's count is added again, as the loops always did.
// Totals are added in unsigned arithmetic so that they wrap instead of
// overflowing; a loop may keep its running total that way in a register.
inline uint32_t instruction_cycles_to_add() {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(machine.instruction_cycles)));
}

inline void add_instruction_cycles() {
    machine.total_cycles = static_cast<int32_t>(static_cast<uint32_t>(machine.total_cycles) + instruction_cycles_to_add());
}
