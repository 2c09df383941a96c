/*
 * Table test of add_instruction_cycles, which adds machine.instruction_cycles to
 * machine.total_cycles in the global machine.
 */
#include "session/cycle_total.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CycleTotal, AddsSignedCountsAndWrapsAtTheLimits) {
    struct Case {
        int32_t total;
        uint16_t cycles;
        int32_t expected;
    };
    // In the last case 0x8000 counts as -32768: one step down wraps INT32_MIN to INT32_MAX, and
    // 32767 more follow.
    const Case cases[] = {
        {0, 5, 5},
        {-100, 7, -93},
        {10, 0xFFFF, 9},  // a count is a signed 16-bit value
        {INT32_MAX, 1, INT32_MIN},
        {INT32_MIN, 0x8000, INT32_MAX - 32767},
    };
    const MachineState saved = machine;
    for (const Case& c : cases) {
        machine.total_cycles = c.total;
        machine.instruction_cycles = c.cycles;
        add_instruction_cycles();
        EXPECT_EQ(machine.total_cycles, c.expected) << c.total << " + " << c.cycles;
    }
    machine = saved;
}
