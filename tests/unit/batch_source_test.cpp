// Sources in a script: load assembles a file into memory, asm one line.
#include <filesystem>
#include <fstream>

#include "batch_fixture.h"

namespace {

using BatchSource = BatchTest;

// Without an ORG of its own: the load address is its first address.
const char* const counter_source =
    "start   ldx   #table\n"
    "loop    lda   ,x+\n"
    "        bne   loop\n"
    "done    bra   done\n"
    "table   fcb   3,2,1,0\n"
    "        end   start\n";

// The instructions take 3, 2, 2 and 2 bytes, which puts loop at $2003, done at $2007 and table at
// $2009. The loop ends after loading the 0 in the fourth table byte, and X has already moved past
// it, hence table+4.
TEST_F(BatchSource, LoadAssemblesAtTheAddressSetsPcAndKnowsTheLabels) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the script loads it.
    std::ofstream(path("counter.asm")) << counter_source;
    ScriptOutcome outcome = run("load " + path("counter.asm") +
                                " 2000\nexpect pc 2000\n"
                                "expect mem 2000 8E 20 09 A6 80 26 FC 20 FE 03 02 01 00\n"
                                "break done\nrun\nexpect x table+4\ndisasm loop 2\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out,
              "stop: breakpoint $2007 (done)\n"
              "2003:     A6 80          lda       ,x+             ~4+\n"
              "2005:     26 FC          bne       loop            ~3\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(BatchSource, LoadWithoutAnAddressStartsAtZeroAndAnOrgOfItsOwnWins) {
    std::ofstream(path("plain.s")) << " nop\n";
    std::ofstream(path("placed.a09")) << " org $3000\n nop\n";
    // Numbers in a script are hexadecimal without a prefix. placed.a09 is given $2000 but its ORG
    // sends the NOP to $3000, so $2000 must still be 0. The last check shows that loading it moved
    // pc to neither address.
    ScriptOutcome outcome = run("load " + path("plain.s") + "\nload " + path("placed.a09") +
                                " 2000\n"
                                "expect mem 0 12\nexpect mem 2000 00\nexpect mem 3000 12\nexpect pc 0\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

TEST_F(BatchSource, IncludesAreFoundBesideTheSource) {
    // An ofstream does not create directories, so src has to exist first.
    std::filesystem::create_directories(folder / "src");
    std::ofstream(path("src/main.asm")) << " org $1000\n include \"values.inc\"\n lda #value\n";
    std::ofstream(path("src/values.inc")) << "value equ $42\n";
    // The include is named without its folder and resolves to src/values.inc. A is still 0 because
    // load stores the instruction without running it.
    ScriptOutcome outcome = run("load " + path("src/main.asm") + "\nexpect mem 1000 86 42\nexpect a 0\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

TEST_F(BatchSource, ASourceWithErrorsStoresNothingAndNamesEveryError) {
    const std::string source = path("bad.asm");
    std::ofstream(source) << " org $1000\n nop\n lda #$1234\n bogus\n";
    ScriptOutcome outcome = run("poke 1000 AA\nload " + source + "\nregs\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, source + ":3:7: error: value 4660 does not fit in 8 bits\n" + source +
                               ":4:2: error: unknown operation bogus\n"
                               "morva: test.bat:2: load: " +
                               source + ": Error in line 3, nothing loaded\n");
    EXPECT_EQ(image[0x1000], 0xAA);
}

TEST_F(BatchSource, SourcesThatCannotBeLoadedEndInOneError) {
    // Eight macros, each calling the one before it ten times: 10^7 expansions.
    std::string bomb = "m0 macro\n endm\n";
    for (int k = 1; k < 8; ++k) {
        bomb += 'm' + std::to_string(k) + " macro\n";
        for (int call = 0; call < 10; ++call) bomb += " m" + std::to_string(k - 1) + "\n";
        bomb += " endm\n";
    }
    std::ofstream(path("bomb.asm")) << bomb << " m7\n";
    // Opening a pipe for reading blocks while nobody writes to it, so load has to refuse it by its
    // file type; otherwise the test would hang.
    ASSERT_EQ(mkfifo(path("pipe.asm").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string messages;
    };
    const Case cases[] = {
        {path("bomb.asm"), path("bomb.asm") + ":87:1: error: macro expansions make more than 1000000 lines\n" +
                               "morva: test.bat:2: load: " + path("bomb.asm") + ": Error in line 87, nothing loaded\n"},
        {path("pipe.asm"), "morva: test.bat:2: load: " + path("pipe.asm") + ": not a regular file\n"},
    };
    for (const Case& c : cases) {
        ScriptOutcome outcome = run("poke 1000 AA\nload " + c.name + "\nregs\n");
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.err, c.messages);
        EXPECT_EQ(image[0x1000], 0xAA);
    }
}

TEST_F(BatchSource, AsmStoresOneLineAndPrintsItsBytes) {
    struct Case {
        const char* line;
        const char* printed;
    };
    // bra far counts from the next instruction: $1010 - $1002 = $0E. The 18 characters of the long
    // FCC show the print-out breaking after 16 bytes, with the next address, $1010, in front of
    // the rest.
    const Case cases[] = {
        {"asm 1000 \"lda #1\"", "1000: 86 01\n"},
        {"asm 1000 \"LDX >$1234\"", "1000: BE 12 34\n"},
        {"asm 1000 \"bra *\"", "1000: 20 FE\n"},
        {"asm 1000 \"bra far\"", "1000: 20 0E\n"},  // a label of the session
        {"asm 1000 \"jsr far\"", "1000: BD 10 10\n"},
        {"asm 1000 \"fcb 1,2,far\"", "1000: 01 02 10\n"},
        {"asm 1000 \"fdb far,$ff00\"", "1000: 10 10 FF 00\n"},
        {"asm 1000 \"fcc /Hi/\"", "1000: 48 69\n"},
        {"asm far \"nop ; a comment\"", "1010: 12\n"},
        {"asm far \"nop;x\"", "1010: 12\n"},
        {"asm 1000 \"fcc /0123456789abcdefXY/\"",
         "1000: 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66\n1010: 58 59\n"},
    };
    for (const Case& c : cases) {
        reset();
        std::ofstream(path("far.sym")) << "far EQU $1010\n";
        ScriptOutcome outcome = run("symbols " + path("far.sym") + "\n" + c.line + "\n");
        EXPECT_EQ(outcome.status, 0) << c.line << ": " << outcome.err;
        EXPECT_EQ(outcome.out, c.printed) << c.line;
        // The bytes are in memory: a dump from the same address begins with them.
        const std::string first_line = std::string(c.printed).substr(0, std::string(c.printed).find('\n'));
        // A second script sees the bytes because memory outlives a run. The first four characters
        // of the printed line are the address to dump; for the long FCC its first 16 bytes are
        // compared.
        ScriptOutcome stored = run("dump " + first_line.substr(0, 4) + "\n");
        EXPECT_EQ(stored.out.substr(0, first_line.size()), first_line) << c.line;
    }
}

TEST_F(BatchSource, AsmErrorsAreScriptErrorsAndStoreNothing) {
    struct Case {
        const char* line;
        const char* message;
    };
    // bra $2000 is $2000 - $1002 = 4094 bytes away and a short branch reaches 127, so it is 3967
    // too far. Where the message is just "asm: ", the wording after it is left open.
    const Case cases[] = {
        {"asm 1000 \"lda #$1234\"", "asm: value 4660 does not fit in 8 bits"},
        {"asm 1000 \"bra $2000\"", "asm: branch out of range by 3967 bytes"},
        {"asm 1000 \"lda nowhere\"", "asm: "},
        {"asm 1000 \"org $2000\"", "asm: \"org $2000\" is not an instruction, FCB, FDB or FCC"},
        {"asm 1000 \"label equ 3\"", "asm: \"label equ 3\" is not an instruction, FCB, FDB or FCC"},
        {"asm 1000 \"\"", "asm: \"\" is not an instruction, FCB, FDB or FCC"},
        {"asm 1000", "asm: "},
        {"asm 1000 \"nop\" extra", "asm: "},
    };
    for (const Case& c : cases) {
        reset();
        image[0x1000] = 0xAA;
        ScriptOutcome outcome = run(std::string(c.line) + "\nregs\n");
        EXPECT_EQ(outcome.status, 2) << c.line;
        EXPECT_EQ(outcome.out, "") << c.line;
        const std::string expected = std::string("morva: test.bat:1: ") + c.message;
        // Compares the beginning of the output, so that cases listing a bare prefix still check
        // the script name, the line and the command.
        EXPECT_EQ(outcome.err.substr(0, expected.size()), expected) << c.line << ": " << outcome.err;
        EXPECT_EQ(image[0x1000], 0xAA) << c.line;
    }
}

TEST_F(BatchSource, AsmTakesOneLine) {
    std::ofstream(path("whole.asm")) << " org $4000\n fcb 9\n";
    // The doubled backslashes leave \n, \r and \" for the script's own string syntax to turn into
    // characters. A line break counts even at the very end of the text or behind a comment sign.
    const std::string cases[] = {
        "asm 1000 \"nop;\\n org $4000\\n fcb 1,2,3\"",
        "asm 1000 \"nop\\n include \\\"" + path("whole.asm") + "\\\"\"",
        "asm 1000 \"nop\\n\"",
        "asm 1000 \"nop\\r org $4000\"",
    };
    for (const std::string& line : cases) {
        reset();
        // $4000 is marked too, as that is where the smuggled ORG or the included file would store
        // its bytes.
        image[0x1000] = image[0x4000] = 0xAA;
        ScriptOutcome outcome = run(line + "\nregs\n");
        EXPECT_EQ(outcome.status, 2) << line;
        EXPECT_EQ(outcome.err, "morva: test.bat:1: asm: TEXT must be one line\n") << line;
        EXPECT_EQ(image[0x1000], 0xAA) << line;
        EXPECT_EQ(image[0x4000], 0xAA) << line;
    }
}

}  // namespace
