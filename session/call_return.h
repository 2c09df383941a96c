#pragma once
#include <cstdint>

#include "cpu/machine_state.h"

// Where a called routine's run ends: back at the return address (or anywhere,
// for a software interrupt, whose service may return past inline arguments)
// with the stack at the level it had before the call pushed, or above it for
// a routine that took its arguments off. A recursive call coming back to the
// same address from deeper down runs on.
struct CallReturn {
    uint16_t address = 0;
    uint16_t level = 0;
    bool anywhere = false;
};

// The stack is at or above the level when S lies less than half the address
// space above it, so that a stack that wraps below $0000 (S set to 0 before
// the call) is still below its level.
inline bool stack_back_at(uint16_t level) { return static_cast<uint16_t>(machine.s - level) < 0x8000; }

inline bool call_returned(const CallReturn& call) {
    return (call.anywhere || machine.pc == call.address) && stack_back_at(call.level);
}
