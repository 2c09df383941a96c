// The main path of each command that changes or shows the machine.
#include <fstream>
#include <iterator>

#include "batch_fixture.h"
#include "cpu/memory_map.h"
#include "platform/display_buffer.h"

namespace {

using BatchCommands = BatchTest;

// Drives the batch commands that set, show, load and save machine state, and compares what they
// print or write byte for byte. Commands whose printed text tells the whole story are rows of a
// table run by one test; the others have tests that look into files, the display buffer or the
// global machine. Scripts share that global machine, so a test that runs several independent ones
// calls reset between them, while a second run without it carries on from the state the first one
// left.
const char* const fresh_registers = "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n";

// Reads the whole file in binary mode, so no byte is translated and zero bytes are kept. A file
// that cannot be opened gives an empty string, not an error.
std::string file_bytes(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct PrintCase {
    const char* name;
    const char* script;
    // The entire output, compared exactly, so a stray line fails the row as well.
    const char* out;
};

// Dump prints whole lines of 16 bytes, so an END of $1010 brings in all of the line at $1010.
// Ranges wrap at 64K: fill FFFE 0001 writes four bytes, at $FFFE, $FFFF, $0000 and $0001. In the
// last row pc stays at $1001 on the unrecognised opcode; INCA takes 2 of the 6 cycles and the two
// steps on that opcode take the other 4.
const PrintCase print_cases[] = {
    {"regs of a fresh machine", "regs\n", fresh_registers},
    {"set every register",
     "set a 12\nset b $34\nset dp 56\nset cc 78\nset x 1234\nset y 5678\nset u 9abc\nset s DEF0\nset pc $c000\nregs\n",
     "A=12 B=34 DP=56 CC=78 X=1234 Y=5678 U=9ABC S=DEF0 PC=C000 CYCLES=0\n"},
    {"set d is a and b", "set D 1234\nregs\n", "A=12 B=34 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n"},
    {"registers in upper case", "set PC 1\nset Dp 2\nregs\n",
     "A=00 B=00 DP=02 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0001 CYCLES=0\n"},
    {"cycles printed", "cycles\n", "0\n"},
    {"cycles set and printed", "cycles 123456\ncycles\nregs\n",
     "123456\nA=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=123456\n"},
    {"cycles set negative", "cycles -2147483648\ncycles\n", "-2147483648\n"},
    {"poke and dump one line", "poke 1000 01 2 $03 fF\ndump 1000 100F\n",
     "1000: 01 02 03 FF 00 00 00 00 00 00 00 00 00 00 00 00\n"},
    {"dump to the line that holds END", "poke 1010 AA\ndump 1000 1010\n",
     "1000: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
     "1010: AA 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
    {"dump wraps past $FFFF", "poke FFF8 11\npoke 0 22\ndump FFF8 0000\n",
     "FFF8: 11 00 00 00 00 00 00 00 22 00 00 00 00 00 00 00\n"},
    {"poke wraps past $FFFF", "poke FFFF 01 02\ndump FFF8 0\n",
     "FFF8: 00 00 00 00 00 00 00 01 02 00 00 00 00 00 00 00\n"},
    {"fill inclusive with the wrap, vectors in the shadow", "fill FFFE 0001 aa\ndump FFF8 0\n",
     "FFF8: 00 00 00 00 00 00 AA AA AA AA 00 00 00 00 00 00\n"},
    {"disasm with its columns", "poke 1000 86 1E B7 FF 01 34 FF 12 01\ndisasm 1000 5\n",
     "1000:     86 1E          lda       #$1e            ~2\n"
     "1002:     B7 FF 01       sta       >$ff01          ~5\n"
     "1005:     34 FF          pshs      pc,u,y,x,dp,b,a,~5+\n"
     "1007:     12             nop                       ~2\n"
     "1008:     01             fcc       /\u263A/             ??\n"},
    {"step lists before it executes, then the registers", "poke 1000 86 1E 4C 12\nset pc 1000\nstep 2\n",
     "1000:     86 1E          lda       #$1e            ~2\n"
     "1002:     4C             inca                      ~2\n"
     "A=1F B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1003 CYCLES=4\n"},
    {"step on an unrecognised opcode lists it again, as Step does", "poke 1000 4C 01\nset pc 1000\nstep 3\n",
     "1000:     4C             inca                      ~2\n"
     "1001:     01             fcc       /\u263A/             ??\n"
     "1001:     01             fcc       /\u263A/             ??\n"
     "A=01 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1001 CYCLES=6\n"},
};

TEST_F(BatchCommands, PrintWhatTheyShow) {
    for (const PrintCase& c : print_cases) {
        // Without this a row would see the registers, memory and cycle count left by the one
        // before it.
        reset();
        ScriptOutcome outcome = run(c.script);
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.name;
    }
}

TEST_F(BatchCommands, DumpWithoutEndShowsAPageWrappingPastFFFF) {
    ScriptOutcome outcome = run("dump FF80\n");
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 16);
    EXPECT_EQ(outcome.out.substr(7 * 54, 6), "FFF0: ");
    EXPECT_EQ(outcome.out.substr(15 * 54, 6), "0070: ");
}

TEST_F(BatchCommands, DumpReadsTheKeyboardAsTheMemoryDumpDoes) {
    // The first dump shows $FF08 as 01 and, by reading $FF09, takes the key; the second finds
    // $FF08 at 00 while $FF09 still holds 41. The regs line only separates the two.
    ScriptOutcome outcome = run("keys \"A\"\ndump FF00 FF0F\nregs\ndump FF00 FF0F\n");
    EXPECT_EQ(outcome.out.substr(0, 54), "FF00: 00 00 00 00 00 00 00 00 01 41 00 00 00 00 00 00\n");
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - 54),
              "FF00: 00 00 00 00 00 00 00 00 00 41 00 00 00 00 00 00\n")
        << "reading $FF09 took the key";
}

TEST_F(BatchCommands, PokeGoesThroughTheMemoryMap) {
    // The order matters: $FF01 and $FF02 receive column 5 and row 2 before the write to $FF00
    // draws the character there.
    ScriptOutcome outcome = run("poke FF01 05 02\npoke FF00 41\npoke FFFA 12 34\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(display_buffer.cells[2][5], 'A') << "the display drew the character";
    // The shadow is indexed by the low four bits of the address, so $FFFA is entry $A.
    EXPECT_EQ(machine.vector_shadow[0xA], 0x12);
    EXPECT_EQ(machine.memory[0xFFFA], 0) << "the image under the shadow is left alone";
}

TEST_F(BatchCommands, DisasmWithoutCountListsSixteenLines) {
    ScriptOutcome outcome = run("disasm 0\n");
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 16);
    // Searching from size - 2 skips the final newline and finds the one before the last line.
    // Zeroed memory disassembles as two-byte instructions, so the sixteenth line is at 15 * 2 =
    // $1E.
    EXPECT_EQ(outcome.out.substr(outcome.out.rfind('\n', outcome.out.size() - 2) + 1, 5), "001E:");
}

TEST_F(BatchCommands, SaveAndLoadRoundTrip) {
    for (const char* name : {"p.bin", "p.s19", "p.hex"}) {
        reset();
        ScriptOutcome saved = run(std::string("poke 2000 01 02 03 04\nsave ") + path(name) + " 2000 2003\n");
        ASSERT_EQ(saved.status, 0) << name << saved.err;
        // Clears the bytes at $2000, so what the dump shows can only have come from the file.
        reset();
        // The address given is where the first byte lands, for record files too: data saved from
        // $2000 appears at $3000, not at the sum of the two.
        ScriptOutcome loaded = run(std::string("load ") + path(name) + " 3000\ndump 3000 3003\n");
        EXPECT_EQ(loaded.status, 0) << name << loaded.err;
        EXPECT_EQ(loaded.out, "3000: 01 02 03 04 00 00 00 00 00 00 00 00 00 00 00 00\n") << name;
    }
    // The raw format is the bytes alone, with no header or address. The file is still there from
    // the first round, since reset leaves the folder's files in place.
    EXPECT_EQ(file_bytes(path("p.bin")), std::string("\x01\x02\x03\x04"));
}

// The end one below the start selects nothing, as the File menu's Save
// reads a range: an error, and the file keeps what it held.
TEST_F(BatchCommands, ASaveOfNoBytesLeavesTheFileAsItWas) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the script runs.
    std::ofstream(path("all.bin"), std::ios::binary) << "kept";
    ScriptOutcome outcome = run("save " + path("all.bin") + " 0 ffff\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(file_bytes(path("all.bin")), "kept");
    // From $FFFF to $0000 is two bytes, whereas 0 to $FFFF above counts as none because its end is
    // one below its start modulo 64K.
    ScriptOutcome wrapped = run("poke ffff 01\npoke 0 02\nsave " + path("all.bin") + " ffff 0\n");
    EXPECT_EQ(wrapped.status, 0) << wrapped.err;
    EXPECT_EQ(file_bytes(path("all.bin")), "\x01\x02") << "a range past $FFFF wraps";
}

TEST_F(BatchCommands, LoadRawWithoutAddressGoesToZero) {
    std::ofstream(path("p.bin"), std::ios::binary) << "\x12\x34";
    ScriptOutcome outcome = run("load " + path("p.bin") + "\ndump 0 1\n");
    EXPECT_EQ(outcome.out, "0000: 12 34 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
}

TEST_F(BatchCommands, LoadRefusesAMalformedRecordFile) {
    std::ofstream(path("bad.s19")) << "S1051000AABB85\nS1051002CCDD00\n";
    ScriptOutcome outcome = run("load " + path("bad.s19") + "\n");
    EXPECT_EQ(outcome.status, 2);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(outcome.err.rfind("morva: test.bat:1: load: " + path("bad.s19") + ": ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("line 2"), std::string::npos) << outcome.err;
}

TEST_F(BatchCommands, StateSaveAndLoadTheRegisters) {
    ScriptOutcome saved = run("set cc d0\nset a 12\nset b 34\nset x 2000\nset u 8000\nset s 7fff\nset pc c000\n"
                              "state save " + path("m.state") + "\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The file holds CC, A, B and DP, then X, Y, U, S and PC with the high byte first, 14 bytes in
    // all. The length is passed explicitly because the string would otherwise end at its first
    // zero byte.
    EXPECT_EQ(file_bytes(path("m.state")), std::string("\xD0\x12\x34\x00\x20\x00\x00\x00\x80\x00\x7F\xFF\xC0\x00", 14));
    reset();
    // The cycle count is not part of the file, so the 7 set before loading must survive it.
    ScriptOutcome loaded = run("cycles 7\nstate load " + path("m.state") + "\nregs\n");
    EXPECT_EQ(loaded.out, "A=12 B=34 DP=00 CC=D0 X=2000 Y=0000 U=8000 S=7FFF PC=C000 CYCLES=7\n");
}

}  // namespace
