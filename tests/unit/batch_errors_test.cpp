// A line that cannot be carried out stops the script with its line number
// and status 2; what the lines before it printed stays printed.
#include <fstream>
#include <sys/stat.h>

#include "batch_fixture.h"

namespace {

// One script line that must be refused, with a label for the failure output and the diagnostic it
// must produce. The rows differ only in these three texts. The surrounding script, the expected
// status and the expected output are shared and live in the test that walks the table.
struct BadLineCase {
    const char* name;
    // Given without its newline, because the test adds that, and it must stay a single line. The
    // C++ escapes come off first, so "keys \"\\q\"" reaches the script as keys "\q" and the
    // session sees a backslash followed by q.
    const char* line;
    // The text after the "morva: test.bat:4: " prefix, compared whole, so a change of wording in a
    // command needs the same change here. It starts with the command's name once a command has
    // been recognised. The first four rows fail before that, on the word or the quoting, and have
    // no such prefix.
    const char* message;
};

// Neighbouring rows often pin a boundary or the choice between two messages. A bare 12345 has five
// hex digits and is "neither a hexadecimal number nor a symbol", while FFFF+1 and 0x10000 are
// understood and then refused as "not from $0000 to $FFFF". For save, 0 to ffff selects nothing
// because $FFFF is one below $0000 when addresses wrap at 16 bits. For expect cc 0F 10, bit $10
// lies outside mask $0F. The rows naming /nonexistent need that folder to be absent on the machine
// running the tests.
const BadLineCase bad_line_cases[] = {
    {"unknown command", "frobnicate 1000", "unknown command \"frobnicate\""},
    {"text for a command", "\"regs\"", "a line must start with a command, not a text"},
    {"unterminated text", "keys \"abc", "unterminated text"},
    {"bad escape", "keys \"\\q\"", "unknown escape \\q"},
    {"missing address", "break", "break: missing ADDRESS"},
    {"address not hexadecimal", "break 10g0", "break: ADDRESS \"10g0\" is neither a hexadecimal number nor a symbol"},
    {"address beyond 16 bits", "break 12345", "break: ADDRESS \"12345\" is neither a hexadecimal number nor a symbol"},
    {"unknown symbol", "break done", "break: ADDRESS \"done\" is neither a hexadecimal number nor a symbol"},
    {"too many arguments", "regs now", "regs: too many arguments"},
    {"poke without bytes", "poke 1000", "poke: missing BYTE"},
    {"poke beyond a byte", "poke 1000 12 100", "poke: BYTE \"100\" is not a hexadecimal byte"},
    {"fill without byte", "fill 1000 1FFF", "fill: missing BYTE"},
    {"unknown register", "set q 1", "set: \"q\" is not a register (a, b, d, dp, cc, x, y, u, s, pc)"},
    {"value too wide for A", "set a 100", "set: $0100 does not fit in A"},
    {"set without value", "set pc", "set: missing VALUE"},
    {"cycles not decimal", "cycles $10", "cycles: DECIMAL \"$10\" is not a decimal number from -2147483648 to 2147483647"},
    {"cycles beyond 32 bits", "cycles 2147483648", "cycles: DECIMAL \"2147483648\" is not a decimal number from -2147483648 to 2147483647"},
    {"keys without text", "keys", "keys: missing TEXT"},
    {"test without name", "test", "test: missing NAME"},
    {"test of an empty name", "test \"\"", "test: NAME must not be empty"},
    {"test with two names", "test \"a\" \"b\"", "test: too many arguments"},
    {"echo without text", "echo", "echo: missing TEXT"},
    {"echo with two texts", "echo \"a\" \"b\"", "echo: too many arguments"},
    {"run limit not decimal", "run 1e6", "run: MAX \"1e6\" is not a decimal number"},
    {"run limit zero", "run 0", "run: MAX must be at least 1"},
    {"call without address", "call", "call: missing ADDRESS"},
    {"call limit not decimal", "call 2000 $10", "call: MAX \"$10\" is not a decimal number"},
    {"call limit zero", "call 2000 0", "call: MAX must be at least 1"},
    {"call with too much", "call 2000 5 6", "call: too many arguments"},
    {"limit without count", "limit", "limit: missing N"},
    {"limit not decimal", "limit 1e6", "limit: N \"1e6\" is not a decimal number"},
    {"limit with two counts", "limit 5 6", "limit: too many arguments"},
    {"break input with more", "break input now", "break: too many arguments"},
    {"unbreak input that is not set", "unbreak input", "unbreak: no break on input"},
    {"step count not a number", "step 1g", "step: N \"1g\" is not a decimal number"},
    {"over with two counts", "over 1 2", "over: too many arguments"},
    {"trace without file", "trace", "trace: missing FILE"},
    {"trace file that cannot be made", "trace /nonexistent/folder/t.txt 1", "trace: /nonexistent/folder/t.txt: cannot create"},
    {"unbreak what is not set", "unbreak 1000", "unbreak: no breakpoint at $1000"},
    {"watch range backwards", "watch 2000 1000", "watch: END $1000 is below START $2000"},
    {"unwatch what is not watched", "unwatch 2000", "unwatch: no watch starts at $2000"},
    {"dump without start", "dump", "dump: missing START"},
    {"disasm count not a number", "disasm 1000 x", "disasm: N \"x\" is not a decimal number"},
    {"screen with an argument", "screen 1", "screen: too many arguments"},
    {"expect without what", "expect", "expect: missing REG, cycles, flag, mem, output, screen or stop"},
    {"expect unknown register", "expect q 1", "expect: \"q\" is not a register (a, b, d, dp, cc, x, y, u, s, pc)"},
    {"expect mem without bytes", "expect mem 1000", "expect: missing BYTE"},
    {"expect screen row beyond", "expect screen 19 \"x\"", "expect: row 19 is not from 0 to 18"},
    {"expect screen row in hexadecimal", "expect screen $0A \"x\"", "expect: ROW \"$0A\" is not a decimal number"},
    {"step count in hexadecimal", "step C", "step: N \"C\" is not a decimal number"},
    {"expect screen without text", "expect screen 0", "expect: missing TEXT"},
    {"expect stop without text", "expect stop", "expect: missing TEXT"},
    {"expect cycles not decimal", "expect cycles ten", "expect: DECIMAL \"ten\" is not a decimal number from -2147483648 to 2147483647"},
    {"expect a value too wide for A", "expect a 100", "expect: $0100 does not fit in A"},
    {"expect a value too wide for DP, as an expression", "expect dp FF+1", "expect: $0100 does not fit in DP"},
    {"expect flag of no name", "expect flag Q 1", "expect: \"Q\" is not a flag (E, F, H, I, N, Z, V, C)"},
    {"expect flag of two letters", "expect flag ZC 1", "expect: \"ZC\" is not a flag (E, F, H, I, N, Z, V, C)"},
    {"expect flag neither 0 nor 1", "expect flag Z 2", "expect: \"2\" is neither 0 nor 1"},
    {"expect flag without name", "expect flag", "expect: missing NAME"},
    {"expect flag without value", "expect flag Z", "expect: missing 0 or 1"},
    {"expect flag with too much", "expect flag Z 1 1", "expect: too many arguments"},
    {"expect cc value outside its mask", "expect cc 0F 10", "expect: VALUE $10 has bits outside MASK $0F"},
    {"expect cc mask beyond a byte", "expect cc 100 0", "expect: MASK \"100\" is not a hexadecimal byte"},
    {"expect cc with too much", "expect cc 0F 01 02", "expect: too many arguments"},
    {"expect output without text", "expect output", "expect: missing TEXT"},
    {"output of something else", "output all", "output: \"all\" is not clear"},
    {"output with too much", "output clear now", "output: too many arguments"},
    {"quiet with an argument", "quiet 1", "quiet: too many arguments"},
    {"verbose with an argument", "verbose 1", "verbose: too many arguments"},
    {"pokew without words", "pokew 1000", "pokew: missing WORD"},
    {"pokew beyond 16 bits", "pokew 1000 &65536", "pokew: WORD \"&65536\" is not from $0000 to $FFFF"},
    {"pokew of no number", "pokew 1000 12G4", "pokew: WORD \"12G4\" is neither a hexadecimal number nor a symbol"},
    {"address expression below 0", "break 0-1", "break: ADDRESS \"0-1\" is not from $0000 to $FFFF"},
    {"address expression beyond FFFF", "break FFFF+1", "break: ADDRESS \"FFFF+1\" is not from $0000 to $FFFF"},
    {"address expression with an empty term", "break 1000+", "break: ADDRESS \"1000+\" is neither a hexadecimal number nor a symbol"},
    {"address of a prefixed number with a bad digit", "break %102", "break: ADDRESS \"%102\" is neither a hexadecimal number nor a symbol"},
    {"address of a prefixed number beyond 16 bits", "break 0x10000", "break: ADDRESS \"0x10000\" is not from $0000 to $FFFF"},
    {"byte expression beyond a byte", "poke 1000 FF+1", "poke: BYTE \"FF+1\" is not a hexadecimal byte"},
    {"set d beyond 16 bits", "set d &65536", "set: VALUE \"&65536\" is not from $0000 to $FFFF"},
    {"trace with too much after regs", "trace t.txt 1 regs x", "trace: too many arguments"},
    {"trace with a bad count before regs", "trace t.txt zz regs", "trace: N \"zz\" is not a decimal number"},
    {"state neither load nor save", "state frob s.bin", "state: \"frob\" is neither load nor save"},
    {"state load of a missing file", "state load /nonexistent/s.bin", "state: /nonexistent/s.bin: No such file or directory"},
    {"state save where it cannot", "state save /nonexistent/folder/s.bin", "state: /nonexistent/folder/s.bin: cannot create"},
    {"load of a missing file", "load /nonexistent/p.bin", "load: /nonexistent/p.bin: No such file or directory"},
    {"save where it cannot", "save /nonexistent/folder/p.bin 1000 10FF", "save: /nonexistent/folder/p.bin: cannot create"},
    {"save without end", "save p.bin 1000", "save: missing END"},
    {"save of no bytes", "save p.bin 0 ffff", "save: END $FFFF is just below START $0000, which selects no bytes"},
    {"save of no bytes in the middle", "save p.bin 1000 0FFF", "save: END $0FFF is just below START $1000, which selects no bytes"},
    {"symbols of a missing file", "symbols /nonexistent/p.sym", "symbols: /nonexistent/p.sym: cannot open"},
    {"symbols of a folder", "symbols /", "symbols: /: cannot read"},
};

using BatchErrors = BatchTest;

TEST_F(BatchErrors, ABadLineStopsTheScriptWithItsNumberAndStatus2) {
    for (const BadLineCase& c : bad_line_cases) {
        // The fixture is built once for the whole table, not once per row. Each row expects a
        // register line of zeros, and rows such as "unbreak 1000" need that nothing is set, so
        // every one has to start from a fresh state.
        reset();
        // Line 4, after a blank line and a comment, and a line after it that
        // must not run.
        ScriptOutcome outcome = run(std::string("regs\n\n# before\n") + c.line + "\nregs\n");
        // EXPECT rather than ASSERT lets the loop go on to the remaining rows, and the row's name
        // in the message tells which one failed.
        EXPECT_EQ(outcome.status, 2) << c.name;
        // Equality rather than a search: a second diagnostic, or a missing newline at the end,
        // fails the row too. For "regs now" the whole of err must be "morva: test.bat:4: regs: too
        // many arguments" and a newline.
        EXPECT_EQ(outcome.err, std::string("morva: test.bat:4: ") + c.message + "\n") << c.name;
        EXPECT_EQ(outcome.out, "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n") << c.name;
    }
}

TEST_F(BatchErrors, AShortMachineStateFileStopsTheScript) {
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before the script reads it. A named stream would have to be closed first, or the
    // three bytes might still sit in its buffer.
    std::ofstream(path("short.state"), std::ios::binary) << "\x01\x02\x03";
    // A gets a nonzero value first, so that a register left alone can be told from one that the
    // failed load cleared or overwrote.
    ScriptOutcome outcome = run("set a 12\nstate load " + path("short.state") + "\nregs\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "morva: test.bat:2: state: " + path("short.state") + ": too short for a machine state (14 values)\n");
    EXPECT_EQ(machine.a, 0x12) << "the registers are left as they were";
}

TEST_F(BatchErrors, ASymbolLineOfNoFormIsSkippedWithAWarningNamingIt) {
    std::ofstream(path("bad.sym")) << "start EQU $1000\nstart: jmp\nend EQU $2000\nwhat\n";
    // "end" is not a hexadecimal number, as n is no hex digit, so $2000 can only come from the
    // symbol file. If PC held another value, the expect would fail and turn the status into 1,
    // which the check for 0 below catches.
    ScriptOutcome outcome = run("regs\nsymbols " + path("bad.sym") + "\nset pc end\nexpect pc 2000\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    // These warnings count lines in the symbol file, not in test.bat, and leave the status at 0.
    EXPECT_EQ(outcome.err, "morva: " + path("bad.sym") + ":2: not a symbol definition, skipped\n"
                           "morva: " + path("bad.sym") + ":4: not a symbol definition, skipped\n");
}

// Opening a FIFO would wait for a writer for ever.
TEST_F(BatchErrors, SymbolsOfAFifoAreRefusedAtOnce) {
    // ASSERT, because without the FIFO the script would be refused for a missing file instead.
    // mkfifo fails when the name already exists, and the trace test below uses the same name, so
    // neither may find one left behind by the other.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // Nothing here opens the other end. If the refusal were lost, the test would hang in this call
    // rather than report a failed expectation.
    ScriptOutcome outcome = run("symbols " + path("fifo") + "\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "morva: test.bat:1: symbols: " + path("fifo") + ": not a regular file\n");
}

// A trace is written as every output is: a pipe without a reader is refused
// at once rather than waited on for ever, and a file in its place is replaced
// whole.
TEST_F(BatchErrors, ATraceIntoAFifoWithoutAReaderIsRefusedAtOnce) {
    // Mode 0600 lets the owner write, so permissions are not what makes the trace fail. What is
    // missing is a reader, and a plain blocking open for writing would wait for one.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ScriptOutcome outcome = run("trace " + path("fifo") + " 2\n");
    EXPECT_EQ(outcome.status, 2);
    // The same wording as for a trace into a folder that does not exist: the message does not tell
    // the two causes apart.
    EXPECT_EQ(outcome.err, "morva: test.bat:1: trace: " + path("fifo") + ": cannot create\n");
}
}  // namespace
