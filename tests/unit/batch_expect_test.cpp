// expect: a failure is printed with its line, the script goes on, and the
// status at the end is 1.
#include "batch_fixture.h"

namespace {

using BatchExpect = BatchTest;

// greeting.bin: prints "Hello from the 6809!" at column 30, row 9, then loops at $1019.
const char* const greeting =
    "poke 1000 86 1E B7 FF 01 86 09 B7 FF 02 8E 10 1B A6 80 27 08 B7 FF 00 7C FF 01 20 F4 20 FE\n"
    "poke 101B 48 65 6C 6C 6F 20 66 72 6F 6D 20 74 68 65 20 36 38 30 39 21 00\n"
    "set pc 1000\nbreak 1019\nrun\n";

const char* const greeting_row = "                              Hello from the 6809!";

struct ExpectCase {
    const char* name;
    const char* line;
    const char* failure;  // nullptr when the expect holds
};

const ExpectCase expect_cases[] = {
    {"register holds", "expect a 0", nullptr},
    {"register differs", "expect x 1000", "expected X=1000, found X=1030"},
    {"register by symbol-free hex with $", "expect pc $1019", nullptr},
    {"d register", "expect d 0000", nullptr},
    {"cc register", "expect cc 0", "expected CC=00, found CC=04"},
    {"cycles hold", "expect cycles 506", nullptr},
    {"cycles differ", "expect cycles 100", "expected CYCLES=100, found CYCLES=506"},
    {"memory holds", "expect mem 101B 48 65 6C", nullptr},
    {"memory differs", "expect mem 101B 48 61", "expected 101B: 48 61, found 101B: 48 65"},
    {"memory through the vector shadow", "expect mem FFFE 00 00", nullptr},
    {"screen row holds", "expect screen 9 \"                              Hello from the 6809!\"", nullptr},
    {"screen row trailing blanks do not count", "expect screen 9 \"                              Hello from the 6809!   \"",
     nullptr},
    {"screen row must match whole", "expect screen 9 \"Hello\"",
     "expected row 9 \"Hello\", found \"                              Hello from the 6809!\""},
    {"blank screen row", "expect screen 0 \"\"", nullptr},
    {"stop line begins with the text", "expect stop \"stop: breakpoint $1019\"", nullptr},
    {"stop text without its stop:", "expect stop \"breakpoint\"", nullptr},
    {"stop differs", "expect stop \"watch\"", "expected stop \"watch\", found \"stop: breakpoint $1019\""},
    {"value as an expression", "expect x 1000+30", nullptr},
    {"value as an expression with minus", "expect pc 101A-1", nullptr},
    {"address as an expression", "expect mem 1010+0B 48", nullptr},
    {"bytes with the assembler's prefixes", "expect mem 101B &72 %01100101 0x6C @154", nullptr},
    {"flag set", "expect flag Z 1", nullptr},
    {"flag in lower case", "expect flag z 1", nullptr},
    {"flag clear", "expect flag C 0", nullptr},
    {"flag differs", "expect flag N 1", "expected N=1, found N=0"},
    {"flag E differs", "expect flag e 1", "expected E=1, found E=0"},
    {"masked cc holds", "expect cc 0C 04", nullptr},
    {"masked cc leaves out the other flags", "expect cc F0 00", nullptr},
    {"masked cc differs", "expect cc 0F 01", "expected CC&0F=01, found CC&0F=04"},
    {"output holds", "expect output \"Hello from the 6809!\"", nullptr},
    {"output must match whole", "expect output \"Hello\"",
     "expected output \"Hello\", found \"Hello from the 6809!\""},
};

TEST_F(BatchExpect, ChecksRegistersMemoryScreenAndStop) {
    for (const ExpectCase& c : expect_cases) {
        reset();
        ScriptOutcome outcome = run(std::string(greeting) + c.line + "\nregs\n");
        std::string expected_out = "stop: breakpoint $1019\n";
        if (c.failure) expected_out += std::string("FAIL test.bat:6: ") + c.failure + "\n";
        expected_out += "A=00 B=00 DP=00 CC=04 X=1030 Y=0000 U=0000 S=0000 PC=1019 CYCLES=506\n";
        EXPECT_EQ(outcome.status, c.failure ? 1 : 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, expected_out) << c.name;
    }
}

// What was written, whatever became of the display since: a clear, a line
// scrolled off, a character written over.
TEST_F(BatchExpect, OutputIsWhatTheProgramWroteNotWhatTheDisplayShows) {
    // 1000 ldx #$1100; 1003 lda ,x+; beq done; sta $ff00; bra 1003; 100C done: bra *
    const std::string program = "poke 1000 8E 11 00 A6 80 27 05 B7 FF 00 20 F7 20 FE\nset pc 1000\nbreak 100C\n";
    const std::string text = "poke 1100 41 0D 0A 42 08 43 07 82 00\n";  // A CR LF B BS C BEL é
    ScriptOutcome outcome = run(program + text + "run\npoke FF04 0\nexpect screen 0 \"\"\n"
                                "expect output \"A\\r\\nB\\x08C\\x07\u00e9\"\nexpect output \"A\"\noutput\n");
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "stop: breakpoint $100C\n"
                           "FAIL test.bat:9: expected output \"A\", found \"A\\r\\nB\\x08C\\x07\u00e9\"\n"
                           "A\r\nB\bC\a\u00e9\n");
}

TEST_F(BatchExpect, EachRunStartsTheRecordAndOutputClearEmptiesIt) {
    // 1000 lda #$41; sta $ff00; bra 1000 (an A each time round)
    const std::string program = "poke 1000 86 41 B7 FF 00 20 F9\nset pc 1000\n";
    struct Case {
        const char* name;
        const char* script;
        const char* output;
    };
    const Case cases[] = {
        {"nothing run", "", ""},
        {"a run", "run 6\n", "AA"},
        {"a second run starts again", "run 6\nrun 3\n", "A"},
        {"step starts it too", "run 6\nstep 2\n", "A"},
        {"over starts it too", "run 6\nover 2\n", "A"},
        {"trace starts it too", "run 6\ntrace TRACE 3\n", "A"},
        {"output clear", "run 6\noutput clear\n", ""},
        {"expect and output leave it", "run 6\noutput\nexpect output \"AA\"\n", "AA"},
    };
    for (const Case& c : cases) {
        reset();
        std::string script = c.script;
        if (auto at = script.find("TRACE"); at != std::string::npos) script.replace(at, 5, path("t.txt"));
        ScriptOutcome outcome = run(program + script + "expect output \"" + c.output + "\"\n");
        EXPECT_EQ(outcome.out.find("FAIL"), std::string::npos) << c.name << "\n" << outcome.out << outcome.err;
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
    }
}

// A program that writes for ever must not fill the memory: the record keeps
// the last MiB, and output says how much came before it.
TEST_F(BatchExpect, TheRecordKeepsTheLastMebibyte) {
    // 1000 lda #$41; sta $ff00; bra 1000; one A every two instructions
    const uint64_t written = OUTPUT_RECORD_KEPT + 1000;
    ScriptOutcome outcome = run("poke 1000 86 41 B7 FF 00 20 F9\nset pc 1000\nrun " + std::to_string(3 * written) +
                                "\noutput\nexpect output \"" + std::string(OUTPUT_RECORD_KEPT, 'A') + "\"\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out.substr(0, 200);
    EXPECT_EQ(output_record().bytes.size(), OUTPUT_RECORD_KEPT);
    EXPECT_EQ(output_record().dropped, 1000u);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n', outcome.out.find('\n') + 1) + 1),
              "stop: " + std::to_string(3 * written) + " instructions at $1000\n"
              "(1000 bytes dropped before what follows)\n");
    EXPECT_EQ(outcome.out.size(), outcome.out.find(')') + 2 + OUTPUT_RECORD_KEPT + 1);
}

TEST_F(BatchExpect, ScreenShowsTheGreeting) {
    ScriptOutcome outcome = run(std::string(greeting) + "screen\n");
    std::string expected = "stop: breakpoint $1019\n";
    for (int row = 0; row < 19; ++row) expected += row == 9 ? std::string(greeting_row) + "\n" : "\n";
    EXPECT_EQ(outcome.out, expected);
}

TEST_F(BatchExpect, ScreenShowsBytesThroughCodePage437) {
    // Column 80 is off the display, so each character follows the one before.
    ScriptOutcome outcome = run("poke FF01 50\npoke FF00 01\npoke FF00 C9\npoke FF00 20\npoke FF00 E0\n"
                                "expect screen 0 \"\u263A\u2554 \u03B1\"\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
}

TEST_F(BatchExpect, StopBeforeAnyRunFails) {
    ScriptOutcome outcome = run("expect stop \"breakpoint\"\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "FAIL test.bat:1: expected stop \"breakpoint\", found no stop yet\n");
}

TEST_F(BatchExpect, EveryFailureIsReportedAndTheScriptGoesOn) {
    ScriptOutcome outcome = run("set a 1\nexpect a 2\nexpect a 1\n\nexpect b 3\nset b 3\nexpect b 3\nregs\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "FAIL test.bat:2: expected A=02, found A=01\n"
              "FAIL test.bat:5: expected B=03, found B=00\n"
              "A=01 B=03 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n");
}

TEST_F(BatchExpect, ABadLineAfterAFailureStillGivesStatus2) {
    ScriptOutcome outcome = run("expect a 2\nbogus\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "FAIL test.bat:1: expected A=02, found A=00\n");
    EXPECT_EQ(outcome.err, "morva: test.bat:2: unknown command \"bogus\"\n");
}

}  // namespace

namespace {

// A stream buffer that refuses every byte, as a full disk does.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(BatchOutput, OutputThatCannotBeWrittenIsAFailure) {
    FullDisk full;
    std::ostream out(&full);
    std::istringstream in("regs\n");
    std::ostringstream err;
    BatchSession session(out);
    session.script_name = "test.bat";
    EXPECT_EQ(run_batch_script(in, session, err), 2);
    EXPECT_EQ(err.str(), "morva: test.bat: the output could not be written\n");
}

}  // namespace

namespace {

using BatchScreen = BatchTest;

// The display registers as a 6809 program drives them; column $50 (80) is
// off the display, so the character goes where the last one left the cursor.
TEST_F(BatchScreen, ShowsTheDisplayWrapScrollDeleteAndClear) {
    ScriptOutcome outcome = run(
        "poke FF01 4F 00\npoke FF00 41\n"     // A in the last column of row 0, then the wrap
        "poke FF01 50\npoke FF00 42\n"        // B at the start of row 1
        "expect screen 0 \"" + std::string(79, ' ') + "A\"\nexpect screen 1 \"B\"\n"
        "poke FF01 00 12\npoke FF00 58\n"     // X at the start of the last row
        "poke FF01 50\npoke FF00 0A\n"        // a line feed there scrolls the display up
        "expect screen 0 \"B\"\nexpect screen 17 \"X\"\nexpect screen 18 \"\"\n"
        "poke FF03 00\n"                      // delete the top line
        "expect screen 0 \"\"\nexpect screen 16 \"X\"\n"
        "poke FF04 00\n"                      // clear
        "expect screen 16 \"\"\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
}

}  // namespace
