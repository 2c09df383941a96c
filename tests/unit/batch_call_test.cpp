// call, limit and over a software interrupt: where a routine's run ends and
// what it leaves in the machine.
#include <fstream>

#include "batch_fixture.h"

namespace {

using BatchCalls = BatchTest;

// main: jsr outer; nop; bra *. outer: bsr inner; rts. inner: lbsr leaf; rts.
// leaf: inca; rts. pc stays at main, so each call returns there.
const char* const nested_calls =
    "poke 1000 BD 20 00 12 20 FE\n"
    "poke 2000 8D 02 39 12 17 00 01 39 4C 39\n"
    "set s 8000\nset pc 1000\n";

struct CallCase {
    const char* name;
    const char* script;
    const char* out;
};

const CallCase call_cases[] = {
    {"a routine with calls nested below it", "call 2000\nregs\n",
     "stop: returned from $2000\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1000 CYCLES=33\n"},
    {"a leaf routine", "call 2008\nregs\n",
     "stop: returned from $2008\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1000 CYCLES=7\n"},
    {"calls one after another", "call 2008\ncall 2000\nregs\n",
     "stop: returned from $2008\nstop: returned from $2000\n"
     "A=02 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1000 CYCLES=40\n"},
    {"the return address pushed is pc", "call 2008 1\nregs\nexpect mem 7FFE 10 00\n",
     "stop: 1 instructions at $2009\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=2009 CYCLES=2\n"},
    {"MAX stops the routine first", "call 2000 3\nregs\n",
     "stop: 3 instructions at $2009\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFA PC=2009 CYCLES=18\n"},
    {"a breakpoint inside the routine stops it", "break 2008\ncall 2000\nregs\n",
     "stop: breakpoint $2008\n"
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFA PC=2008 CYCLES=16\n"},
    {"a breakpoint at the return address comes after the return", "break 1000\ncall 2008\nregs\n",
     "stop: returned from $2008\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1000 CYCLES=7\n"},
    {"a watch on the stack sees the routine's pushes", "watch 7FFC 7FFD\ncall 2000\n",
     "stop: watch $7FFC written at $2000\n"},
    {"S at 0 pushes below the top of memory", "set s 0\ncall 2000\nregs\n",
     "stop: returned from $2000\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=33\n"},
    {"a routine that never returns, under limit", "limit 1000\ncall 1004\nregs\n",
     "stop: 1000 instructions at $1004\n"
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=1004 CYCLES=3000\n"},
    {"a MAX of its own outweighs limit", "limit 1000\ncall 1004 5\n", "stop: 5 instructions at $1004\n"},
    {"limit 0 lifts the limit", "limit 5\nlimit 0\ncall 2000\n", "stop: returned from $2000\n"},
    {"quiet leaves out only a return", "quiet\ncall 2008\nexpect stop \"returned from $2008\"\ncall 1004 10\n",
     "stop: 10 instructions at $1004\n"},
};

TEST_F(BatchCalls, CallRunsARoutineUntilItReturns) {
    for (const CallCase& c : call_cases) {
        reset();
        ScriptOutcome outcome = run(std::string(nested_calls) + c.script);
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.name;
    }
}

// count: deca; beq out; bsr count; out: rts, at 1007, with pc at its rts:
// each inner call returns to the same 100C from deeper down and runs on,
// also when the stack wraps below $0000 from S at 0.
TEST_F(BatchCalls, ARecursiveRoutineReturnsAtItsOwnLevel) {
    for (const char* s : {"8000", "0000"}) {
        reset();
        ScriptOutcome outcome = run(std::string("poke 1007 4A 27 02 8D FB 39\n") + "set s " + s +
                                    "\nset pc 100C\nset a 3\ncall 1007\nregs\n");
        EXPECT_EQ(outcome.status, 0) << s << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, std::string("stop: returned from $1007\n") +
                                   "A=00 B=00 DP=00 CC=04 X=0000 Y=0000 U=0000 S=" + s + " PC=100C CYCLES=44\n")
            << "S=" << s;
    }
}

TEST_F(BatchCalls, StopLinesNameTheRoutineAndThePcByTheirLabels) {
    std::ofstream(path("calls.sym")) << "main EQU $1000\nouter EQU $2000\ndone EQU $1004\n";
    ScriptOutcome outcome = run(std::string(nested_calls) + "symbols " + path("calls.sym") +
                                "\ncall outer\nexpect stop \"returned from $2000 (outer)\"\n"
                                "limit 10\ncall done\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "stop: returned from $2000 (outer)\nstop: 10 instructions at $1004 (done)\n");
}

TEST_F(BatchCalls, LimitBoundsEveryRunWithoutAMaxOfItsOwn) {
    ScriptOutcome outcome = run(
        "poke 1000 20 FE\nset pc 1000\n"
        "limit 1000000\nrun\nrun 7\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "stop: 1000000 instructions at $1000\nstop: 7 instructions at $1000\n");
}

// Over a call, the limit bounds that call on its own: jsr outer runs seven
// instructions, so 7 lets it return and 6 stops it at outer's rts.
TEST_F(BatchCalls, LimitBoundsEachCallOfOver) {
    ScriptOutcome returns = run(std::string(nested_calls) + "limit 7\nover 2\n");
    EXPECT_EQ(returns.out,
              "1000:     BD 20 00       jsr       >$2000          ~8\n"
              "1003:     12             nop                       ~2\n"
              "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1004 CYCLES=43\n");
    reset();
    ScriptOutcome stops = run(std::string(nested_calls) + "limit 6\nover 2\n");
    EXPECT_EQ(stops.out,
              "1000:     BD 20 00       jsr       >$2000          ~8\n"
              "stop: 6 instructions at $2002\n"
              "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=2002 CYCLES=36\n");
}

// A service that takes the byte after its SWI, stores it at $2000 and returns
// past it: ldx 10,s; lda ,x+; sta $2000; stx 10,s; rti, at 3000. SWI's I
// and F were stacked with CC and come back with RTI.
const char* const inline_argument_service = "poke 3000 AE 6A A6 80 B7 20 00 AF 6A 3B\nset s 8000\nset pc 1000\n";

struct InterruptCase {
    const char* name;
    const char* program;  // the interrupt and its vector
    const char* out;
};

const InterruptCase interrupt_cases[] = {
    {"swi", "poke 1000 3F 07 12\npoke FFFA 30 00\n",
     "1000:     3F             swi                       ~19\n"
     "A=00 B=00 DP=00 CC=D0 X=0000 Y=0000 U=0000 S=8000 PC=1002 CYCLES=57\n"},
    {"swi2", "poke 1000 10 3F 07 12\npoke FFF4 30 00\n",
     "1000:     10 3F          swi2                      ~20\n"
     "A=00 B=00 DP=00 CC=80 X=0000 Y=0000 U=0000 S=8000 PC=1003 CYCLES=58\n"},
    {"swi3", "poke 1000 11 3F 07 12\npoke FFF2 30 00\n",
     "1000:     11 3F          swi3                      ~20\n"
     "A=00 B=00 DP=00 CC=80 X=0000 Y=0000 U=0000 S=8000 PC=1003 CYCLES=58\n"},
};

TEST_F(BatchCalls, OverASoftwareInterruptEndsAfterItsRtiWhereverThatLands) {
    for (const InterruptCase& c : interrupt_cases) {
        reset();
        ScriptOutcome outcome = run(std::string(inline_argument_service) + c.program + "over\nexpect mem 2000 07\n");
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.out << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.name;
    }
}

TEST_F(BatchCalls, OverASoftwareInterruptStopsInsideItsService) {
    ScriptOutcome breakpoint = run(std::string(inline_argument_service) +
                                   "poke 1000 3F 07 12\npoke FFFA 30 00\nbreak 3004\nover\n");
    EXPECT_EQ(breakpoint.out,
              "1000:     3F             swi                       ~19\n"
              "stop: breakpoint $3004\n"
              "A=07 B=00 DP=00 CC=D0 X=1002 Y=0000 U=0000 S=7FF4 PC=3004 CYCLES=31\n");
    reset();
    ScriptOutcome endless = run("poke 1000 3F 12\npoke FFFA 30 00\npoke 3000 20 FE\nset s 8000\nset pc 1000\n"
                                "limit 100\nover\n");
    EXPECT_EQ(endless.out,
              "1000:     3F             swi                       ~19\n"
              "stop: 100 instructions at $3000\n"
              "A=00 B=00 DP=00 CC=D0 X=0000 Y=0000 U=0000 S=7FF4 PC=3000 CYCLES=316\n");
}

}  // namespace
