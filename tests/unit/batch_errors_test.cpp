// A line that cannot be carried out stops the script with its line number
// and status 2; what the lines before it printed stays printed.
#include <fstream>

#include "batch_fixture.h"

namespace {

struct BadLineCase {
    const char* name;
    const char* line;
    const char* message;
};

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
    {"step count not a number", "step 1g", "step: N \"1g\" is not a hexadecimal number"},
    {"over with two counts", "over 1 2", "over: too many arguments"},
    {"trace without file", "trace", "trace: missing FILE"},
    {"trace file that cannot be made", "trace /nonexistent/folder/t.txt 1", "trace: /nonexistent/folder/t.txt: cannot create"},
    {"unbreak what is not set", "unbreak 1000", "unbreak: no breakpoint at $1000"},
    {"watch range backwards", "watch 2000 1000", "watch: END $1000 is below START $2000"},
    {"unwatch what is not watched", "unwatch 2000", "unwatch: no watch starts at $2000"},
    {"dump without start", "dump", "dump: missing START"},
    {"disasm count not a number", "disasm 1000 x", "disasm: N \"x\" is not a hexadecimal number"},
    {"screen with an argument", "screen 1", "screen: too many arguments"},
    {"expect without what", "expect", "expect: missing REG, cycles, mem, screen or stop"},
    {"expect unknown register", "expect q 1", "expect: \"q\" is not a register (a, b, d, dp, cc, x, y, u, s, pc)"},
    {"expect mem without bytes", "expect mem 1000", "expect: missing BYTE"},
    {"expect screen row beyond", "expect screen 13 \"x\"", "expect: row $13 is not from $00 to $12"},
    {"expect screen without text", "expect screen 0", "expect: missing TEXT"},
    {"expect stop without text", "expect stop", "expect: missing TEXT"},
    {"expect cycles not decimal", "expect cycles ten", "expect: DECIMAL \"ten\" is not a decimal number from -2147483648 to 2147483647"},
    {"state neither load nor save", "state frob s.bin", "state: \"frob\" is neither load nor save"},
    {"state load of a missing file", "state load /nonexistent/s.bin", "state: /nonexistent/s.bin: No such file or directory"},
    {"state save where it cannot", "state save /nonexistent/folder/s.bin", "state: /nonexistent/folder/s.bin: cannot create"},
    {"load of a missing file", "load /nonexistent/p.bin", "load: /nonexistent/p.bin: No such file or directory"},
    {"save where it cannot", "save /nonexistent/folder/p.bin 1000 10FF", "save: /nonexistent/folder/p.bin: cannot create"},
    {"save without end", "save p.bin 1000", "save: missing END"},
    {"symbols of a missing file", "symbols /nonexistent/p.sym", "symbols: /nonexistent/p.sym: cannot open"},
    {"symbols of a folder", "symbols /", "symbols: /: cannot read"},
};

using BatchErrors = BatchTest;

TEST_F(BatchErrors, ABadLineStopsTheScriptWithItsNumberAndStatus2) {
    for (const BadLineCase& c : bad_line_cases) {
        reset();
        // Line 4, after a blank line and a comment, and a line after it that
        // must not run.
        ScriptOutcome outcome = run(std::string("regs\n\n# before\n") + c.line + "\nregs\n");
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.err, std::string("morva: test.bat:4: ") + c.message + "\n") << c.name;
        EXPECT_EQ(outcome.out, "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n") << c.name;
    }
}

TEST_F(BatchErrors, AShortMachineStateFileStopsTheScript) {
    std::ofstream(path("short.state"), std::ios::binary) << "\x01\x02\x03";
    ScriptOutcome outcome = run("set a 12\nstate load " + path("short.state") + "\nregs\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "morva: test.bat:2: state: " + path("short.state") + ": too short for a machine state (14 values)\n");
    EXPECT_EQ(machine.a, 0x12) << "the registers are left as they were";
}

TEST_F(BatchErrors, ABadSymbolFileNamesItsLine) {
    std::ofstream(path("bad.sym")) << "start EQU $1000\nstart: jmp\n";
    ScriptOutcome outcome = run("symbols " + path("bad.sym") + "\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "morva: test.bat:1: symbols: " + path("bad.sym") + ":2: not a symbol definition\n");
}

}  // namespace
