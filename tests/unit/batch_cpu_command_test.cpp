// The cpu command chooses the session's instruction set before the machine
// runs; the listings and every way of running follow it.
#include "batch_fixture.h"
#include "support/instruction_set_scope.h"

namespace {

struct CpuCase {
    const char* name;
    const char* script;
    int status;
    const char* out;  // nullptr: not compared
    const char* err;
};

// asra on 81 gives C0 with the low bit in carry, so CC is N and C, 09. In the run, A goes 02, 01,
// 00, and deca makes it FF; deca leaves the carry of the second shift, so CC is 09 again. A cpu
// line after a step is refused even when it names the set already in force.
const CpuCase cpu_cases[] = {
    {"step under the data sheet", "cpu datasheet\npoke 1000 47\nset a 81\nset pc 1000\nstep\n", 0,
     "1000:     47             asra                      ~2\n"
     "A=C0 B=00 DP=00 CC=09 X=0000 Y=0000 U=0000 S=0000 PC=1001 CYCLES=2\n",
     ""},
    {"back to this system's set", "cpu datasheet\ncpu specified\npoke 1000 47\ndisasm 1000 1\n", 0,
     "1000:     47             fcc       /G/             ??\n", ""},
    {"a run under the data sheet", "cpu datasheet\npoke 1000 47 47 4A\nset a 02\nset pc 1000\nbreak 1003\nrun\n"
     "expect a FF\nexpect cc 09\n", 0, nullptr, ""},
    {"after a run", "poke 1000 12\nset pc 1000\nrun 1\ncpu datasheet\n", 2, nullptr,
     "morva: test.bat:4: cpu: must come before the first run, step, over, trace or call\n"},
    {"after a step", "step\ncpu specified\n", 2, nullptr,
     "morva: test.bat:2: cpu: must come before the first run, step, over, trace or call\n"},
    {"after over", "over\ncpu datasheet\n", 2, nullptr,
     "morva: test.bat:2: cpu: must come before the first run, step, over, trace or call\n"},
    {"without a set", "cpu\n", 2, "", "morva: test.bat:1: cpu: missing datasheet or specified\n"},
    {"an unknown set", "cpu mc6809\n", 2, "", "morva: test.bat:1: cpu: \"mc6809\" is neither datasheet nor specified\n"},
    {"two sets", "cpu datasheet specified\n", 2, "", "morva: test.bat:1: cpu: too many arguments\n"},
};

using BatchCpuCommand = BatchTest;

TEST_F(BatchCpuCommand, ChoosesTheSetBeforeTheMachineRuns) {
    for (const CpuCase& c : cpu_cases) {
        // Made anew for each case, before the script runs, so a case that ended under the data
        // sheet does not pass its set on to the next.
        const InstructionSetScope scope(InstructionSet::specified);
        reset();
        ScriptOutcome outcome = run(c.script);
        // A failed expect prints to the output and gives status 1, so both streams are shown.
        EXPECT_EQ(outcome.status, c.status) << c.name << "\n" << outcome.out << outcome.err;
        // Comparing a string with a null pointer is undefined, so the cases without an expected
        // output must skip this.
        if (c.out) {
            EXPECT_EQ(outcome.out, c.out) << c.name;
        }
        EXPECT_EQ(outcome.err, c.err) << c.name;
    }
}

}  // namespace
