#pragma once
#include <cstdint>

#include "cpu/machine_state.h"
#include "session/coverage_counts.h"
#include "session/cycle_total.h"
#include "session/profile_counter.h"

// The stops that count every executed instruction instead of ending a run:
// chosen at compile time for SessionSteps alone (session/session_steps.h),
// given at run time to the threaded loop, as the watch and input stops are.
constexpr unsigned coverage_stop = 8;  // into coverage_counts
constexpr unsigned profile_stop = 16;  // into profile_counter
constexpr unsigned counting_stops = coverage_stop | profile_stop;

// After the instruction at `at`, whose first byte was opcode, executed: the
// counts that `counting` (some of counting_stops) asks for.
inline void count_executed(unsigned counting, uint16_t at, uint8_t opcode) {
    if (counting & coverage_stop) ++coverage_counts[at];
    if (counting & profile_stop)
        profile_counter->count(at, opcode, instruction_cycles_to_add(), machine.pc, machine.s);
}
