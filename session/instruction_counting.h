#pragma once
#include <cstdint>

#include "session/coverage_counts.h"
#include "session/cycle_total.h"
#include "session/profile_counter.h"

// The stops that count every executed instruction instead of ending a run,
// chosen at compile time as the others are (session/session_steps.h).
constexpr unsigned coverage_stop = 8;  // into coverage_counts
constexpr unsigned profile_stop = 16;  // into profile_counter
constexpr unsigned counting_stops = coverage_stop | profile_stop;

// After the instruction at `at`, whose first byte was opcode, executed.
template <unsigned stops>
inline void count_executed(uint16_t at, uint8_t opcode) {
    if constexpr ((stops & coverage_stop) != 0) ++coverage_counts[at];
    if constexpr ((stops & profile_stop) != 0) profile_counter->count(at, opcode, instruction_cycles_to_add());
}
