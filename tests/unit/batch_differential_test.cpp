// A batch run of random programs against plain stepping, as Step mode steps:
// the same registers, cycle total and memory wherever the run stops, in each
// instruction set.
#include <algorithm>
#include <cstring>
#include <random>

#include "batch_fixture.h"
#include "cpu/execute.h"
#include "cpu/memory_map.h"
#include "session/cycle_total.h"
#include "support/instruction_set_scope.h"

namespace {

class BatchDifferential : public BatchTest, public ::testing::WithParamInterface<InstructionSet> {
protected:
    // Set from the parameter as the fixture is built, after BatchTest and before the test body, so
    // both passes run under the same instruction set.
    InstructionSetScope scope{GetParam()};
};

constexpr int programs = 300;
constexpr int max_instructions = 3000;

// MachineState only points at the memory, so copying it does not keep the bytes; the image is
// copied beside it.
struct Snapshot {
    MachineState registers;
    std::vector<uint8_t> memory;
};

Snapshot snapshot(const std::vector<uint8_t>& image) { return {machine, image}; }

void expect_same(const Snapshot& batch, const Snapshot& stepped, int seed) {
    const MachineState& a = batch.registers;
    const MachineState& b = stepped.registers;
    // Widened to 16 bits so that one comparison shows all nine registers as numbers.
    EXPECT_EQ(std::vector<uint16_t>({a.cc, a.a, a.b, a.dp, a.x, a.y, a.u, a.s, a.pc}),
              std::vector<uint16_t>({b.cc, b.a, b.b, b.dp, b.x, b.y, b.u, b.s, b.pc}))
        << "seed " << seed << ": registers";
    EXPECT_EQ(a.total_cycles, b.total_cycles) << "seed " << seed;
    EXPECT_EQ(a.key_ready, b.key_ready) << "seed " << seed;
    EXPECT_EQ(std::memcmp(a.vector_shadow, b.vector_shadow, sizeof a.vector_shadow), 0) << "seed " << seed;
    EXPECT_TRUE(batch.memory == stepped.memory) << "seed " << seed << ": memory";
}

TEST_P(BatchDifferential, RunMatchesSteppingOnRandomPrograms) {
    long total_executed = 0;
    for (int seed = 1; seed <= programs; ++seed) {
        // The seed fixes every value drawn below, so a failing seed can be run again. Adding or
        // moving a draw changes the values after it in every program, and with them what the note
        // on SYNC below relies on.
        std::mt19937 random(seed);
        reset();
        for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
        for (uint8_t& byte : machine.vector_shadow) byte = static_cast<uint8_t>(random());
        machine.cc = random() & 0xFF;
        machine.a = random() & 0xFF;
        machine.b = random() & 0xFF;
        machine.dp = random() & 0xFF;
        machine.x = random() & 0xFFFF;
        machine.y = random() & 0xFFFF;
        machine.u = random() & 0xFFFF;
        machine.s = random() & 0xFFFF;
        // Starts below $8000, away from the I/O page and the vectors.
        machine.pc = random() & 0x7FFF;
        std::vector<uint16_t> breakpoints = {static_cast<uint16_t>(random()), static_cast<uint16_t>(random())};
        const Snapshot start = snapshot(image);

        std::string script;
        char line[32];
        for (uint16_t address : breakpoints) {
            std::snprintf(line, sizeof line, "break %04X\n", address);
            script += line;
        }
        script += "run " + std::to_string(max_instructions) + "\n";
        ScriptOutcome outcome = run(script);
        ASSERT_EQ(outcome.status, 0) << "seed " << seed << outcome.err;
        const Snapshot batch = snapshot(image);

        // The second pass starts from the same registers and bytes as the first. The memory
        // pointer is set again so that it follows the image's storage after the assignment.
        machine = start.registers;
        image = start.memory;
        machine.memory = image.data();
        int executed = 0;
        for (; executed < max_instructions; ++executed) {
            // Step mode would wait here for a key that never comes. (A SYNC
            // fetched from the I/O page or the vectors is not looked for; the
            // seeds here never run one.)
            if (machine.memory[machine.pc] == 0x13 && machine.pc < 0xFF00) break;
            // A false return ends the pass with no cycles added and nothing counted.
            if (!execute_instruction()) break;
            add_instruction_cycles();
            // Tested on the new PC, after the instruction, so a breakpoint at the start address
            // does not hold back the first one.
            if (std::find(breakpoints.begin(), breakpoints.end(), machine.pc) != breakpoints.end()) break;
        }
        expect_same(batch, snapshot(image), seed);
        total_executed += executed;
    }
    // Needs more than 6000 instructions over the 300 seeds; if nearly all the programs stopped at
    // once, equal snapshots would prove little.
    EXPECT_GT(total_executed, 20L * programs) << "the programs ran long enough to mean something";
}

INSTANTIATE_TEST_SUITE_P(Sets, BatchDifferential,
                         ::testing::Values(InstructionSet::specified, InstructionSet::datasheet),
                         [](const auto& info) { return info.param == InstructionSet::specified ? "Own" : "Datasheet"; });

}  // namespace
