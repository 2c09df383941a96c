// Addresses and values written as labels, label+N, label-N and numbers with
// the assembler's prefixes; pokew.
#include <fstream>

#include "batch_fixture.h"

namespace {

using BatchExpressions = BatchTest;

// text goes into the script twice, as the operand of set x and of set pc; value is what both
// registers must then hold.
struct ExpressionCase {
    const char* text;
    uint16_t value;
};

// Bare digits are hexadecimal and offsets apply from left to right: start+10-8 is 0x1000 + 0x10 -
// 8 = 0x1008. A label wins over a number spelled the same, so add gives 0x2000 and $add gives
// 0x0ADD. 0b is a binary prefix in 0b100000 but two hexadecimal digits in 0b11.
const ExpressionCase expression_cases[] = {
    {"start", 0x1000},      {"start+10", 0x1010},  {"start-1", 0x0FFF},    {"20", 0x0020},
    {"$20", 0x0020},        {"0x20", 0x0020},      {"0X20", 0x0020},       {"&32", 0x0020},
    {"%100000", 0x0020},    {"0b100000", 0x0020},  {"@40", 0x0020},        {"start+&16", 0x1010},
    {"buf-start", 0x1000},  {"start+buf", 0x3000}, {"start+10-8", 0x1008}, {"0b11", 0x0B11},
    {"FFFF", 0xFFFF},       {"add", 0x2000}, {"$add", 0x0ADD}, {"add+$add", 0x2ADD},
};

TEST_F(BatchExpressions, AnAddressOrValueMayBeAnExpression) {
    std::ofstream(path("p.sym")) << "start EQU $1000\nbuf EQU $2000\nadd EQU $2000\n";
    for (const ExpressionCase& c : expression_cases) {
        // Without this, a 0x0020 left in x or pc by the case before could hide a set that did
        // nothing.
        reset();
        ScriptOutcome outcome = run("symbols " + path("p.sym") + "\nset x " + c.text + "\nset pc " + c.text + "\n");
        EXPECT_EQ(outcome.status, 0) << c.text << "\n" << outcome.err;
        EXPECT_EQ(machine.x, c.value) << c.text;
        EXPECT_EQ(machine.pc, c.value) << c.text;
    }
}

TEST_F(BatchExpressions, EveryCommandThatTakesAnAddressTakesOne) {
    std::ofstream(path("p.sym")) << "buf EQU $2000\n";
    // buf-1FFF comes to 1, the byte poked at $2001, and buf-1F80 to $80, which is &128.
    ScriptOutcome outcome = run("symbols " + path("p.sym") +
                                "\npoke buf+1 buf-1FFF\nfill buf+2 buf+3 &10\nexpect mem buf 00 01 0A 0A\n"
                                "dump buf+10 buf+1F\nset a buf-1F80\nexpect a &128\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "2010: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
}

TEST_F(BatchExpressions, PokewStoresWordsHighByteFirst) {
    std::ofstream(path("p.sym")) << "start EQU $1000\nbuf EQU $2000\n";
    // Each value takes two bytes, so 5 is stored as 00 05. buf+1 stores the address itself, 20 01,
    // not what memory holds there.
    ScriptOutcome outcome = run("symbols " + path("p.sym") + "\npokew buf 1234 start buf+1 &65535 5\n"
                                "expect mem 2000 12 34 10 00 20 01 FF FF 00 05\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

// As a 6809 store would: the high byte reaches the display's output port, the low one its column.
TEST_F(BatchExpressions, PokewGoesThroughTheMemoryMap) {
    ScriptOutcome outcome = run("pokew FF00 4142\nexpect screen 0 \"A\"\nexpect mem FF01 42\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

}  // namespace
