// break input: a run stops where the program asks for a key that no queued
// key will answer, so that a script can feed an interactive program a line
// at a time and check it in between.
#include "batch_fixture.h"

namespace {

using BatchInput = BatchTest;

// Reads a line into $2000 and another into $2100, each up to its CR:
//   1000 ldx #$2000; 1003 bsr readline; 1005 ldx #$2100; 1008 bsr readline; 100A bra *
//   1010 readline: lda $ff08; beq readline; lda $ff09; sta ,x+; cmpa #$0d; bne readline; rts
const char* const two_lines_program =
    "poke 1000 8E 20 00 8D 0B 8E 21 00 8D 06 20 FE\n"
    "poke 1010 B6 FF 08 27 FB B6 FF 09 A7 80 81 0D 26 F2 39\n"
    "set s 8000\nset pc 1000\nbreak 100A\n";

struct InputCase {
    const char* name;
    const char* script;
    const char* out;
};

const InputCase input_cases[] = {
    {"no key at all", "break input\nrun\nregs\n",
     "stop: waiting for a key at $1010\n"
     "A=00 B=00 DP=00 CC=04 X=2000 Y=0000 U=0000 S=7FFE PC=1013 CYCLES=15\n"},
    {"a line read, the next asked for", "break input\nkeys \"ab\\r\"\nrun\nexpect mem 2000 61 62 0D\nregs\n",
     "stop: waiting for a key at $1010\n"
     "A=00 B=00 DP=00 CC=24 X=2100 Y=0000 U=0000 S=7FFE PC=1013 CYCLES=102\n"},
    {"a line a run", "break input\nkeys \"ab\\r\"\nrun\nkeys \"c\\r\"\nrun\nexpect mem 2100 63 0D\n",
     "stop: waiting for a key at $1010\nstop: breakpoint $100A\n"},
    {"both lines queued ahead read to the end", "break input\nkeys \"a\\rb\\r\"\nrun\n", "stop: breakpoint $100A\n"},
    {"unbreak input lets the program poll", "break input\nunbreak input\nrun 100\n",
     "stop: 100 instructions at $1010\n"},
    {"break input twice, one unbreak", "break input\nbreak input\nunbreak input\nrun 100\n",
     "stop: 100 instructions at $1010\n"},
    {"with a watch in force", "break input\nwatch 2001\nkeys \"ab\\r\"\nrun\nrun\nregs\n",
     "stop: watch $2001 written at $1018\nstop: waiting for a key at $1010\n"
     "A=00 B=00 DP=00 CC=24 X=2100 Y=0000 U=0000 S=7FFE PC=1013 CYCLES=102\n"},
    {"quiet leaves out the wait", "quiet\nbreak input\nrun\nexpect stop \"waiting for a key at $1010\"\n", ""},
    {"a called routine that waits",
     "break input\nkeys \"x\\r\"\nset x 3000\ncall 1010\ncall 1010\nexpect mem 3000 78 0D\n",
     "stop: returned from $1010\nstop: waiting for a key at $1010\n"},
};

TEST_F(BatchInput, BreakInputStopsWhereTheProgramWaitsForAKey) {
    for (const InputCase& c : input_cases) {
        reset();
        ScriptOutcome outcome = run(std::string(two_lines_program) + c.script);
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.out << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.name;
    }
}

// A key latched when the run starts is there for every status read until
// the program takes it.
TEST_F(BatchInput, AKeyAlreadyLatchedIsNoWait) {
    ScriptOutcome latched = run("poke 1000 B6 FF 08 B6 FF 08 20 FE\nset pc 1000\nbreak input\n"
                                "keys \"k\"\nrun 8\nregs\n");
    EXPECT_EQ(latched.out, "stop: 8 instructions at $1006\n"
                           "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1006 CYCLES=28\n")
        << "reading the status takes no key";
}

}  // namespace
