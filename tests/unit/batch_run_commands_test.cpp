// run, step, over and trace: where they stop, what they print and what they
// leave in the machine.
#include <fstream>
#include <iterator>

#include "batch_fixture.h"

namespace {

using BatchRunning = BatchTest;

// Binary mode keeps the bytes as they were written. A missing file gives an empty string, and the
// comparison then fails. The unnamed namespace keeps this function apart from the one of the same
// name in the tests of the reports.
std::string file_text(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The last line that the script printed.
std::string last_line(const std::string& out) {
    // Works on text that ends in a newline, and end is the index of that newline. For "ab\ncd\n"
    // end is 5, the newline before it is at 2, and the result is the 5 - 2 - 1 = 2 characters from
    // index 3, "cd". With one line only, rfind gives npos, and the unsigned sums wrap round to
    // start 0 and length end. The newline is left out.
    std::size_t end = out.size() - 1;
    return out.substr(out.rfind('\n', end - 1) + 1, end - out.rfind('\n', end - 1) - 1);
}

struct StopCase {
    const char* name;
    const char* script;
    // Without the closing newline. A script that runs twice has two stop lines here.
    const char* stop;
    // What regs prints after the stop. PC tells whether the instruction at the stop was carried
    // out, and CYCLES how much ran before it.
    const char* registers;
};

// A breakpoint, an unrecognised opcode and a waiting SYNC leave PC on the instruction, which has
// not run and adds no cycles. A watch stops after the write: the message names the writing
// instruction, $1002, while PC is already 1005 and the cycles are 2 + 5 = 7. Many rows end in the
// byte 01, which is unrecognised, so a stop that is missed, or rightly taken away, ends there and
// not in an endless run. unwatch goes by the start address of a watch, as the rows with
// overlapping ranges show.
const StopCase stop_cases[] = {
    {"breakpoint, before its instruction",
     "poke 1000 12 12 4C 20 FE\nbreak 1002\nset pc 1000\nrun\n",
     "stop: breakpoint $1002", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1002 CYCLES=4"},
    {"run started on a breakpoint executes it first",
     "poke 1000 4C 20 FD\nbreak 1000\nset pc 1000\nrun\n",  // inca; bra $1000
     "stop: breakpoint $1000", "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=5"},
    {"the first of several breakpoints reached",
     "poke 1000 12 12 12 12 12 12\nbreak 1004\nbreak 1002\nbreak 1005\nset pc 1000\nrun\n",
     "stop: breakpoint $1002", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1002 CYCLES=4"},
    {"unbreak takes a breakpoint away",
     "poke 1000 12 12 12 01\nbreak 1002\nunbreak 1002\nset pc 1000\nrun\n",
     "stop: unrecognised $01 at $1003", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1003 CYCLES=6"},
    {"a breakpoint set twice is gone after one unbreak",
     "poke 1000 12 12 12 01\nbreak 1002\nbreak 1002\nunbreak 1002\nset pc 1000\nrun\n",
     "stop: unrecognised $01 at $1003", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1003 CYCLES=6"},
    {"a breakpoint stops again after a run that unbroke another",
     "poke 1000 12 12 12 12 01\nbreak 1001\nbreak 1003\nset pc 1000\nrun\nunbreak 1001\nrun\n",
     "stop: breakpoint $1001\nstop: breakpoint $1003",
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1003 CYCLES=6"},
    {"watch, after the writing instruction",
     "poke 1000 86 07 B7 20 00 12\nwatch 2000\nset pc 1000\nrun\n",  // lda #7; sta $2000; nop
     "stop: watch $2000 written at $1002", "A=07 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1005 CYCLES=7"},
    {"watch of a range, a push into it",
     "poke 1000 12 34 06 12\nwatch 7FF0 7FFF\nset s 8000\nset pc 1000\nrun\n",  // nop; pshs a,b; nop
     "stop: watch $7FFE written at $1001", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=1003 CYCLES=9"},
    {"unwatch takes a watch away",
     "poke 1000 86 07 B7 20 00 01\nwatch 2000\nunwatch 2000\nset pc 1000\nrun\n",
     "stop: unrecognised $01 at $1005", "A=07 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1005 CYCLES=7"},
    {"unwatch leaves an overlapping watch in force",
     "poke 1000 86 07 B7 20 10 01\nwatch 2000 2020\nwatch 2010 2030\nunwatch 2000\nset pc 1000\nrun\n",
     "stop: watch $2010 written at $1002", "A=07 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1005 CYCLES=7"},
    {"unwatch of the overlapping watch leaves the first in force",
     "poke 1000 86 07 B7 20 10 01\nwatch 2000 2020\nwatch 2010 2030\nunwatch 2010\nset pc 1000\nrun\n",
     "stop: watch $2010 written at $1002", "A=07 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1005 CYCLES=7"},
    {"a write outside every watch left does not stop",
     "poke 1000 86 07 B7 20 28 01\nwatch 2000 2020\nwatch 2010 2030\nunwatch 2010\nset pc 1000\nrun\n",
     "stop: unrecognised $01 at $1005", "A=07 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1005 CYCLES=7"},
    {"unrecognised opcode",
     "poke 0410 12 12 01\nset pc 0410\nrun\n",
     "stop: unrecognised $01 at $0412", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0412 CYCLES=4"},
    {"unrecognised prefixed opcode names both bytes",
     "poke 2000 10 10\nset pc 2000\nrun\n",
     "stop: unrecognised $10 $10 at $2000", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=2000 CYCLES=0"},
    {"unrecognised byte after $10",
     "poke 1000 10 01\nset pc 1000\nrun\n",
     "stop: unrecognised $10 $01 at $1000", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=0"},
    {"unrecognised byte after $11, reached by a run",
     "poke 1000 12 11 FF\nset pc 1000\nrun\n",
     "stop: unrecognised $11 $FF at $1001", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1001 CYCLES=2"},
    {"SYNC with no key queued",
     "poke 1000 12 12 12 12 13\nset pc 1000\nrun\n",
     "stop: sync at $1004", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1004 CYCLES=8"},
    {"SYNC with a key queued goes on",
     "poke 1000 13 B6 FF 09 01\nkeys \"a\"\nset pc 1000\nrun\n",  // sync; lda $ff09
     "stop: unrecognised $01 at $1004", "A=61 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1004 CYCLES=9"},
    {"instruction limit",
     "poke 1000 20 FE\nset pc 1000\nrun 1000000\n",
     "stop: 1000000 instructions at $1000", "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=3000000"},
};

TEST_F(BatchRunning, RunSaysWhyAndWhereItStopped) {
    for (const StopCase& c : stop_cases) {
        // Memory, registers and cycles would otherwise carry over from the row before.
        reset();
        ScriptOutcome outcome = run(std::string(c.script) + "regs\n");
        // Even an unrecognised opcode is only a reason to stop, and the script goes on to regs
        // with status 0.
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, std::string(c.stop) + "\n" + c.registers + "\n") << c.name;
    }
}

// Each address counts the watches that hold it: 65,536 of them must not
// wrap the count to nothing when one more comes and goes.
TEST_F(BatchRunning, AnAddressUnderManyWatchesStaysWatched) {
    std::string script = "poke 1000 86 07 B7 10 00 01\nset pc 1000\n";  // lda #7; sta $1000
    // 65536 is where a 16-bit count comes round to 0 again.
    for (int k = 0; k < 65536; ++k) script += "watch 1000\n";
    // The wide watch holds $1000 too, so adding and removing it takes the count up to 65537 and
    // back to 65536. If the address were then taken as unwatched, the run would go on to the byte
    // 01 and stop at $1005 instead.
    ScriptOutcome outcome = run(script + "watch 0 1fff\nunwatch 0\nrun\n");
    EXPECT_EQ(outcome.out, "stop: watch $1000 written at $1002\n");
}

TEST_F(BatchRunning, StepIgnoresBreakpointsAndWatches) {
    // The breakpoint is on the second instruction and the watch on the address it writes. Obeying
    // either would leave PC at 1002 or 1005; all three steps give 1006 and 2 + 5 + 2 = 9 cycles.
    ScriptOutcome outcome = run("poke 1000 86 07 B7 20 00 12\nbreak 1002\nwatch 2000\nset pc 1000\nstep 3\n");
    EXPECT_EQ(last_line(outcome.out), "A=07 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1006 CYCLES=9");
}

// main: jsr outer; nop; bra *. outer: bsr inner; rts. inner: lbsr leaf; rts.
// leaf: inca; rts.
const char* const nested_calls =
    "poke 1000 BD 20 00 12 20 FE\n"
    "poke 2000 8D 02 39 12 17 00 01 39 4C 39\n"
    "set s 8000\nset pc 1000\n";

// One script, run after nested_calls has set up the program, and all that it must print.
struct OverCase {
    const char* name;
    const char* script;
    // Each instruction that over takes is listed with its own cycles only, then comes a stop line
    // if something cut the call short, then the registers.
    const char* out;
};

// The whole call takes 41 cycles: jsr 8, bsr 7, lbsr 9, inca 2 and three rts at 5 each. Stopped at
// $2008 it has done the three calls only, 8 + 7 + 9 = 24, and three return addresses have brought
// S from 8000 down to 7FFA. A stop inside a call also ends the count, so "over 2" with the watch
// lists one instruction. Arriving at the return address is the normal end of over and prints no
// stop line, even where the script has a breakpoint of its own there.
const OverCase over_cases[] = {
    {"over a jsr runs the calls below it", "over\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1003 CYCLES=41\n"},
    {"over an instruction that is no call steps it", "over 2\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "1003:     12             nop                       ~2\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1004 CYCLES=43\n"},
    {"over a bsr and an lbsr inside", "step\nover 2\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=2000 CYCLES=8\n"
     "2000:     8D 02          bsr       $2004           ~7\n"
     "2002:     39             rts                       ~5\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1003 CYCLES=41\n"},
    {"a breakpoint inside the call stops it", "break 2008\nover\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "stop: breakpoint $2008\n"
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFA PC=2008 CYCLES=24\n"},
    {"a breakpoint on the routine's first instruction stops it", "break 2000\nover\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "stop: breakpoint $2000\n"
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=2000 CYCLES=8\n"},
    {"a watch on the stack stops at the call's own push", "watch 7FFE 7FFF\nover 2\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "stop: watch $7FFE written at $1000\n"
     "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=7FFE PC=2000 CYCLES=8\n"},
    {"a breakpoint of the script's own at the return ends the call quietly", "break 1003\nover\n",
     "1000:     BD 20 00       jsr       >$2000          ~8\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1003 CYCLES=41\n"},
};

TEST_F(BatchRunning, OverRunsCallsToTheirReturn) {
    for (const OverCase& c : over_cases) {
        // Each row must begin at $1000 with S at 8000 and no cycles counted, or the figures in the
        // table would not fit.
        reset();
        ScriptOutcome outcome = run(std::string(nested_calls) + c.script);
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.name;
    }
}

TEST_F(BatchRunning, OverCountsTheSameCyclesAsStepping) {
    ScriptOutcome over = run(std::string(nested_calls) + "over 2\n");
    // Both runs must start from the same machine, as the line compared below holds the registers
    // and the total of cycles.
    reset();
    // jsr, bsr, lbsr, inca, rts, rts, rts, nop.
    ScriptOutcome step = run(std::string(nested_calls) + "step 8\n");
    // Only the last lines can be equal, since step lists eight instructions and over lists two.
    // Both must come to 43 cycles, the 41 of the call and 2 for the nop.
    EXPECT_EQ(last_line(over.out), last_line(step.out));
}

// A routine that calls itself from 100A until A reaches 0:
//   1000 lda #3; 1002 bsr count; 1004 nop; 1005 bra *
//   1007 count: deca; 1008 beq out; 100A bsr count; 100C out: rts
// Over the bsr at 100A, its inner calls come back to 100C with the stack
// lower down first; only the return at the over's own level ends it.
// A routine that takes its argument off the stack before it returns:
//   1000 lda #7; 1002 pshs a; 1004 bsr take; 1006 bra *
//   1008 take: puls x; 100A leas 1,s; 100C jmp ,x
// It comes back to 1006 with the stack above the over's level.
TEST_F(BatchRunning, OverEndsWhenTheCallTookItsArgumentsOffTheStack) {
    // After two steps S is 7FFF, with the argument on the stack. The bsr pushes its return
    // address, puls x takes it off again, and leas drops the argument, so the jmp arrives at 1006
    // with S at 8000. An over that waited for S to be exactly 7FFF again would miss this return
    // and go round the bra for ever. The cycles are 2 + 6 + 7 + 7 + 5 + 3 = 30.
    ScriptOutcome outcome = run(
        "poke 1000 86 07 34 02 8D 02 20 FE 35 10 32 61 6E 84\n"
        "set s 8000\nset pc 1000\n"
        "step 2\n"
        "over\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(last_line(outcome.out), "A=07 B=00 DP=00 CC=00 X=1006 Y=0000 U=0000 S=8000 PC=1006 CYCLES=30");
}

// The four steps run lda, bsr, deca and beq, which leaves A at 2, S at 7FFE and PC on the bsr at
// 100A. Below it A goes to 1 and then to 0. The innermost rts comes to 100C with S at 7FFC, which
// is still inside the call, and the next one comes there with S at 7FFE, where over ends. That
// makes 14 cycles for the steps and 34 for the call, 48 in all.
TEST_F(BatchRunning, OverARecursiveCallEndsAtItsOwnLevel) {
    ScriptOutcome outcome = run(
        "poke 1000 86 03 8D 03 12 20 FE 4A 27 02 8D FB 39\n"
        "set s 8000\nset pc 1000\n"
        "step 4\n"
        "over\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string listed = "100A:     8D FB          bsr       $1007           ~7\n";
    // The four steps end before 100A is run, so this line can only come from over.
    EXPECT_NE(outcome.out.find(listed), std::string::npos) << outcome.out;
    EXPECT_EQ(last_line(outcome.out), "A=00 B=00 DP=00 CC=04 X=0000 Y=0000 U=0000 S=7FFE PC=100C CYCLES=48");
}

TEST_F(BatchRunning, TraceWritesWhatStepPrints) {
    const std::string program = std::string(nested_calls) + "poke 2100 01\n";
    // Twelve instructions go through the nested calls and the nop, eight in all, and then four
    // times round the bra, so the listing covers calls, returns and a loop.
    ScriptOutcome step = run(program + "step 12\n");
    reset();
    ScriptOutcome trace = run(program + "trace " + path("trace.txt") + " 12\nregs\n");
    // An assertion that ends the test, because comparing the file says nothing if the trace
    // command itself failed.
    ASSERT_EQ(trace.status, 0) << trace.err;
    EXPECT_EQ(file_text(path("trace.txt")), step.out);
    EXPECT_EQ(trace.out, last_line(step.out) + "\n") << "standard output holds only what regs printed";
}

TEST_F(BatchRunning, TraceReplacesAnOldFile) {
    // Much longer than the new trace, so a file that was written over without being cut first
    // would still end in x's.
    std::ofstream(path("trace.txt")) << std::string(10000, 'x');
    // Without a count, trace runs one instruction. PC is 0 on a fresh machine, so the nop goes to
    // address 0.
    ScriptOutcome trace = run("poke 0 12\ntrace " + path("trace.txt") + "\n");
    EXPECT_EQ(file_text(path("trace.txt")),
              "0000:     12             nop                       ~2\n"
              "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0001 CYCLES=2\n");
}

// Reads a line into $2000 and another into $2100, each up to its CR:
//   1000 ldx #$2000; 1003 bsr readline; 1005 ldx #$2100; 1008 bsr readline; 100A bra *
//   1010 readline: lda $ff08; beq readline; lda $ff09; sta ,x+; cmpa #$0d; bne readline; rts
const char* const two_lines_program =
    "poke 1000 8E 20 00 8D 0B 8E 21 00 8D 06 20 FE\n"
    "poke 1010 B6 FF 08 27 FB B6 FF 09 A7 80 81 0D 26 F2 39\n"
    "set s 8000\nset pc 1000\nbreak 100A\n";

TEST_F(BatchRunning, KeysReachAProgramThatReadsTwoLines) {
    // Both lines are queued before the run. The program must find the second one still waiting
    // after it has stored the first CR, so a key may be taken from the queue only when the program
    // reads it.
    ScriptOutcome outcome = run(std::string(two_lines_program) +
                                "keys \"ab\\r\"\nkeys \"cde\\r\"\nrun\n"
                                "expect stop \"breakpoint $100A\"\n"
                                "expect mem 2000 61 62 0D\nexpect mem 2100 63 64 65 0D\n");
    // The expect lines in the script do the checking, and one that failed would make the status 1.
    // Those that hold print nothing, which leaves the stop line alone in the output.
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "stop: breakpoint $100A\n");
}

TEST_F(BatchRunning, KeysQueuedAfterTheFirstLineWaitForTheProgram) {
    // With "x" and CR read, the program polls for its second line. Nothing here stops it at the
    // empty queue, so the limit of 200 instructions has to end the first run. The second run goes
    // on from $1013 with the new keys and must not lose the first line.
    ScriptOutcome outcome = run(std::string(two_lines_program) +
                                "keys \"x\\r\"\nrun 200\nkeys \"yz\\r\"\nrun\n"
                                "expect mem 2000 78 0D\nexpect mem 2100 79 7A 0D\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "stop: 200 instructions at $1013\nstop: breakpoint $100A\n");
}

}  // namespace

namespace {

// keys hands the program what the keyboard would for the same characters.
TEST_F(BatchRunning, KeysAreTranslatedAsTheKeyboardTranslatesThem) {
    struct Case {
        const char* name;
        const char* text;
        // The bytes expected from $2000 on. Fewer than three are given where the text makes fewer
        // keys, and only those are compared.
        const char* codes;
    };
    // A character written as such becomes its byte in code page 437, or 00 if it has none there. A
    // byte written as an escape is passed on unchanged, even next to another that would complete a
    // UTF-8 sequence: \xC3\xA9 gives C3 A9, but the written character with the same two bytes
    // gives the single key 82. The row that mixes them, C3 82, shows that an escaped lead byte
    // does not swallow the start of the character after it.
    const Case cases[] = {
        {"ASCII", "Az\\r", "41 7A 0D"},
        {"two-byte characters", "\u00e9\u00a3", "82 9C"},
        {"a three-byte character", "\u2500", "C4"},
        {"no such character in code page 437", "\u20ac", "00"},
        {"a four-byte character", "\U0001F600", "00"},
        {"a lone byte from an escape stands for itself", "\\x82\\xff", "82 FF"},
        {"escaped bytes of a sequence stay bytes", "\\xC3\\xA9", "C3 A9"},
        {"escaped bytes stay bytes before other escapes", "\\x41\\xDD\\x99\\x42", "41 DD 99"},
        {"an escaped lead byte before a written character", "\\xC3\u00e9", "C3 82"},
        {"a lead byte without its continuation", "\\xC3A", "C3 41"},
        {"an overlong form is no character", "\\xC0\\x80", "C0 80"},
    };
    // Reads three keys into $2000: 1000 ldx #$2000; 1003 lda $ff09; sta ,x+; cmpx #$2003; bne 1003; 100D bra *
    const std::string program = "poke 1000 8E 20 00 B6 FF 09 A7 80 8C 20 03 26 F6 20 FE\nset pc 1000\nbreak 100D\n";
    for (const Case& c : cases) {
        // Memory goes back to zero, so the bytes at $2000 cannot be those of the row before.
        reset();
        ScriptOutcome outcome = run(program + "keys \"" + c.text + "\"\nrun\nexpect mem 2000 " + c.codes + "\n");
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.out << outcome.err;
    }
}

TEST_F(BatchRunning, QuietLeavesOutOnlyTheStopLinesOfRunsThatEndAsExpected) {
    const std::string program = "poke 1000 12 12 12 20 FE\nset pc 1000\nbreak 1002\n";
    // The first run ends at a breakpoint and is silent, yet expect stop can still read its reason.
    // The pc check fails on purpose, to show that quiet does not hide FAIL lines. Running out of
    // the limit and meeting the byte 01 are not expected ends, so both are printed. After verbose
    // the same breakpoint prints its line again.
    ScriptOutcome outcome = run(program + "quiet\nrun\nexpect stop \"breakpoint $1002\"\nexpect pc 1000\n"
                                          "run 5\npoke 1003 01\nset pc 1003\nrun\nverbose\nset pc 1000\nrun\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "FAIL test.bat:7: expected PC=1000, found PC=1002\n"
              "stop: 5 instructions at $1003\n"
              "stop: unrecognised $01 at $1003\n"
              "stop: breakpoint $1002\n");
}

TEST_F(BatchRunning, TraceWithRegsAddsTheRegistersAfterEachLine) {
    // The second trace has no count and so runs one instruction. It carries on where the first
    // ended, at 1002 with 4 cycles, because both belong to the same session.
    ScriptOutcome outcome = run("poke 1000 4C 5C 12\nset pc 1000\ntrace " + path("t.txt") + " 2 regs\n"
                                "trace " + path("one.txt") + " regs\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The registers come twice at the end: once for the last instruction, and once as the closing
    // line that a trace writes without regs too.
    EXPECT_EQ(file_text(path("t.txt")),
              "1000:     4C             inca                      ~2\n"
              "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1001 CYCLES=2\n"
              "1001:     5C             incb                      ~2\n"
              "A=01 B=01 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1002 CYCLES=4\n"
              "A=01 B=01 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1002 CYCLES=4\n");
    EXPECT_EQ(file_text(path("one.txt")),
              "1002:     12             nop                       ~2\n"
              "A=01 B=01 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1003 CYCLES=6\n"
              "A=01 B=01 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1003 CYCLES=6\n");
}

}  // namespace
