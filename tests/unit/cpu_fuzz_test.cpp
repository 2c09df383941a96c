#include <gtest/gtest.h>

#include <random>

#include "cpu/execute.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

// Random images and registers, run for millions of instructions. Under the
// sanitizer build this shows that no instruction reads or writes outside the
// 64 KB image and the shadow and that none has undefined behaviour; in both
// builds it checks the invariants every instruction must keep.
TEST(CpuFuzzTest, RandomStatesKeepTheInvariants) {
    constexpr int SEEDS = 16;
    constexpr int INSTRUCTIONS_PER_SEED = 500'000;
    FreshMachine fresh;
    for (int seed = 0; seed < SEEDS; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        auto word = [&random] { return static_cast<uint16_t>(random()); };
        for (int i = 0; i < MEMORY_SIZE; ++i) machine.memory[i] = static_cast<uint8_t>(random());
        for (uint8_t& byte : machine.vector_shadow) byte = static_cast<uint8_t>(random());
        set_registers({static_cast<uint16_t>(word() & 0xFF), static_cast<uint16_t>(word() & 0xFF),
                       static_cast<uint16_t>(word() & 0xFF), static_cast<uint16_t>(word() & 0xFF), word(), word(),
                       word(), word()});
        machine.pc = word();
        int recognised = 0;
        for (int n = 0; n < INSTRUCTIONS_PER_SEED; ++n) {
            if ((n & 0xFFF) == 0) {
                console_record_reset();
                machine.key_latch = random() & 0xFF;
                machine.key_ready = 1;
            }
            const uint16_t pc = machine.pc;
            const int result = execute_instruction();
            if (result == 0) {
                ASSERT_EQ(machine.pc, pc) << "seed " << seed << " step " << n;
                machine.pc = static_cast<uint16_t>(pc + 1);
            } else {
                ++recognised;
                ASSERT_GE(machine.instruction_cycles, 2) << "seed " << seed << " step " << n;
                ASSERT_LE(machine.instruction_cycles, 20) << "seed " << seed << " step " << n;
                // CWAI and branches to themselves would hold the run in one place.
                if (machine.pc == pc) machine.pc = word();
            }
            ASSERT_LE(machine.cc | machine.a | machine.b | machine.dp, 0xFF) << "seed " << seed << " step " << n;
            ASSERT_LE(machine.key_ready, 1) << "seed " << seed << " step " << n;
        }
        EXPECT_GT(recognised, INSTRUCTIONS_PER_SEED / 2) << "seed " << seed;
    }
}

}  // namespace
