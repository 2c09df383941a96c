#pragma once
#include <cstdint>

#include "cpu/machine_state.h"

// Step and Trace add each instruction's count, a signed 16-bit value, to the
// 32-bit total. An unrecognised opcode leaves instruction_cycles alone, so
// the previous instruction's count is added again, as the loops always did.
inline void add_instruction_cycles() {
    // Added in unsigned arithmetic so that the total wraps instead of overflowing.
    const auto cycles = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(machine.instruction_cycles)));
    machine.total_cycles = static_cast<int32_t>(static_cast<uint32_t>(machine.total_cycles) + cycles);
}
