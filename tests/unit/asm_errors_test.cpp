/*
 * Assembles one small source at a time and compares the message it gives with a table row. An
 * error row must give exactly one error, at the stated place, and no stored bytes. A warning row
 * must give no error and exactly one warning, and the assembly still goes through. The table under
 * each TEST_P feeds its rows to that body, so covering another message takes just another row. The
 * plain tests at the end cover the limit on the number of errors and the printed form of a
 * message.
 */
#include <gtest/gtest.h>

#include "asm_fixture.h"

namespace {

struct ErrorCase {
    const char* source;
    unsigned line;
    // Counted in characters from 1, leading blanks included: in " lda #256" the # is column 6 and
    // the value column 7. Where something is missing at the end, the column is one past the last
    // character, so the four characters of " lda" expect 5. Several directives expect column 1
    // although they are indented, " ends" among them.
    unsigned column;
    const char* text;
};

class SourceErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SourceErrors, NameTheirLineAndColumn) {
    const ErrorCase& c = GetParam();
    const Assembly assembly = assemble(c.source);
    ASSERT_EQ(assembly.errors.size(), 1u) << c.source << "\n" << all_errors(assembly);
    const AssemblyMessage& error = assembly.errors[0];
    EXPECT_EQ(error.file, "test.asm");
    EXPECT_EQ(error.line, c.line) << c.source;
    EXPECT_EQ(error.column, c.column) << c.source;
    EXPECT_EQ(error.text, c.text) << c.source;
    // One error withholds the whole program, good lines included: the nop before a stray ENDM must
    // leave no run either.
    EXPECT_TRUE(assembly.runs.empty()) << c.source;
}

// The excess in a branch message is counted from the end of the instruction. For " bra *+200" the
// offset is 200 - 2 = 198, and 198 - 127 = 71. For the branch back over nop and rmb 200, the bne
// ends 203 bytes after its target, and 203 - 128 = 75. Google Test numbers the rows from 0 in this
// order, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Assembler, SourceErrors,
    ::testing::Values(
        ErrorCase{" lda #256", 1, 7, "value 256 does not fit in 8 bits"},
        ErrorCase{" ldb #-129", 1, 7, "value -129 does not fit in 8 bits"},
        ErrorCase{" bra *+200", 1, 6, "branch out of range by 71 bytes"},
        ErrorCase{"back nop\n rmb 200\n bne back", 3, 6, "branch out of range by 75 bytes"},
        ErrorCase{" nop\n lda missing\n ldb missing", 2, 6, "symbol missing is not defined"},
        ErrorCase{" fcb 1/0", 1, 7, "division by zero"},
        ErrorCase{"x equ 1\nx equ 2", 2, 1, "symbol x is already defined with another value"},
        ErrorCase{"x nop\nx nop", 2, 1, "symbol x is already defined with another value"},
        ErrorCase{"x set 1\nx equ 1", 2, 1, "symbol x is already defined with SET"},
        ErrorCase{"  foo 1", 1, 3, "unknown operation foo"},
        ErrorCase{" pshs a,s", 1, 9, "a stack cannot push or pull its own register S"},
        ErrorCase{" pulu u", 1, 7, "a stack cannot push or pull its own register U"},
        ErrorCase{" pshs q", 1, 7, "a register expected (CC A B D DP X Y U S PC)"},
        ErrorCase{" lda [,x+]", 1, 8, "[,R+] and [,-R] do not exist; use ++ or --"},
        ErrorCase{" lda 2,x+", 1, 6, "auto increment and decrement take no offset"},
        ErrorCase{" lda 20,q", 1, 9, "an index register expected (X, Y, U, S, PC or PCR)"},
        ErrorCase{" lda <<16,x", 1, 8, "the offset 16 does not fit in 5 bits"},
        ErrorCase{" lda <200,x", 1, 7, "the offset 200 does not fit in 8 bits"},
        ErrorCase{" lda <<1,pcr", 1, 6, "program-counter offsets have no 5-bit form"},
        ErrorCase{" lda [<<3,x]", 1, 7, "indirect offsets have no 5-bit form"},
        ErrorCase{" lda [1,x", 1, 6, "[ without ]"},
        ErrorCase{" macro", 1, 2, "MACRO needs a name in the label field"},
        ErrorCase{" nop\n endm", 2, 2, "ENDM without MACRO"},
        ErrorCase{" zmb later\nlater nop", 1, 6, "the value must be known at this line (no forward references)"},
        ErrorCase{" if later\n endif\nlater nop", 1, 5, "the value must be known at this line (no forward references)"},
        ErrorCase{" lda", 1, 5, "an operand expected"}, ErrorCase{" fcb", 1, 5, "an expression expected"},
        ErrorCase{" fcb 1+", 1, 8, "expression expected at the end of the line"},
        ErrorCase{" fcb (1", 1, 8, "missing )"}, ErrorCase{" fcb 12z", 1, 6, "bad number"},
        ErrorCase{" fcb $", 1, 6, "bad number"}, ErrorCase{" lda #1,", 1, 8, "unexpected , in the operand"},
        ErrorCase{" tfr a,q", 1, 8, "a register expected (A B CC DP D X Y U S PC)"},
        ErrorCase{" tfr a", 1, 7, "two registers expected"}, ErrorCase{" fcc /abc", 1, 6, "the text has no closing /"},
        ErrorCase{" fcb \"abc", 1, 9, "unexpected c in the operand"},
        ErrorCase{"1abc nop", 1, 1, "a label must start with a letter, _, . or @"},
        ErrorCase{"ab+c nop", 1, 3, "a blank must follow the label"}, ErrorCase{" equ 5", 1, 1, "equ needs a label"},
        ErrorCase{" align 0", 1, 8, "the alignment must be 1 to 65536"},
        ErrorCase{" rmb -1", 1, 6, "the count -1 is out of range"},
        ErrorCase{" leax $1234", 1, 7, "this instruction has no extended form"},
        ErrorCase{" sta #1", 1, 6, "STA has no immediate form"},
        ErrorCase{" lda <$123456", 1, 7, "direct address 1193046 is out of range"},
        ErrorCase{" include", 1, 9, "a file name expected"},
        ErrorCase{" fcs //", 1, 6, "FCS needs at least one character"},
        ErrorCase{"a@ nop\na@ nop", 2, 1, "symbol a@ is already defined with another value"},
        ErrorCase{"x equ 1\nx equ 1", 2, 1, "symbol x is already defined with the same value"},
        ErrorCase{" pragma cescapes,foo\n nop", 1, 18, "unknown pragma foo"},
        ErrorCase{"m macro\nl\\@ nop\n endm\n m", 2, 2, "a blank must follow the label"},
        ErrorCase{"m macro\n nop\n endm\nm macro\n endm", 4, 1, "macro m is already defined"},
        ErrorCase{" lda #4294967297", 1, 7, "a number beyond 32 bits"},
        ErrorCase{" bra <", 1, 6, "no ! label above this line"},
        ErrorCase{"!\n bra >", 2, 6, "no ! label below this line"},
        ErrorCase{" bra <<", 1, 6, "<< is not a term"},
        ErrorCase{" ends", 1, 1, "ENDSTRUCT without STRUCT"},
        ErrorCase{"pt struct\nx rmb 1\n fcb 2\n ends", 3, 1, "a STRUCT only reserves space; its lines store no bytes"},
        ErrorCase{" nop\npt struct\nx rmb 1", 2, 1, "STRUCT pt has no ENDSTRUCT"},
        ErrorCase{" reorg", 1, 1, "REORG without an ORG before it"},
        ErrorCase{" error stop here", 1, 1, "stop here"},
        ErrorCase{" pragma nosuch", 1, 9, "unknown pragma nosuch"}));

// A row holds no line, so the test compares the column and the text alone.
struct WarningCase {
    const char* source;
    unsigned column;
    const char* text;
};

class SourceWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SourceWarnings, LeaveTheAssemblyGoingOn) {
    const WarningCase& c = GetParam();
    const Assembly assembly = assemble(c.source);
    // A warning does not show up in all_errors, which is why this text must be empty while the
    // list of warnings is not.
    EXPECT_EQ(all_errors(assembly), "") << c.source;
    ASSERT_EQ(assembly.warnings.size(), 1u) << c.source;
    EXPECT_EQ(assembly.warnings[0].column, c.column) << c.source;
    EXPECT_EQ(assembly.warnings[0].text, c.text) << c.source;
    // A source without equ must store at least one byte. One with equ may store none, since equ
    // only defines a symbol.
    EXPECT_FALSE(assembly.runs.empty() && std::string(c.source).find("equ") == std::string::npos) << c.source;
}

// Data and 16-bit operands that are too large are cut with a warning, whereas " lda #256" in the
// table above is an error: 70000 is kept as 70000 - 65536 = 4464. In the MACRO row the first nop
// stands before the unclosed definition, so a byte is stored whatever becomes of the lines after
// it.
INSTANTIATE_TEST_SUITE_P(
    Assembler, SourceWarnings,
    ::testing::Values(WarningCase{" fcb 256", 6, "value 256 does not fit in 8 bits; its low 8 bits are kept"},
                      WarningCase{" fdb 70000", 6, "value 70000 does not fit in 16 bits; its low 16 bits are kept"},
                      WarningCase{" ldx #-40000", 7, "value -40000 does not fit in 16 bits; its low 16 bits are kept"},
                      WarningCase{" lda 70000,x", 6, "value 70000 does not fit in 16 bits; its low 16 bits are kept"},
                      WarningCase{" lda <$1234", 7, "the address is outside the direct page; its low byte is used"},
                      WarningCase{" else\n fcb 1\n endif\n nop", 1, "ELSE without IF"},
                      WarningCase{" endif\n nop", 1, "ENDIF without IF"},
                      WarningCase{" nop\n if 1\n nop", 1, "IF without ENDIF"},
                      WarningCase{" nop\nmac macro\n nop", 1, "MACRO mac has no ENDM"},
                      WarningCase{" warning look here\n nop", 1, "look here"},
                      WarningCase{" ifp1\n nop\n endc", 1, "IFP1 is taken as true in every pass"}));

TEST(Assembler, StopsAtTheHundredthError) {
    std::string source;
    // Every line is an unknown operation, so 300 lines offer 300 errors. That number must stay
    // above MAX_ERRORS, or the limit would not be reached.
    for (int k = 0; k < 300; ++k) source += " bad\n";
    EXPECT_EQ(assemble(source).errors.size(), MAX_ERRORS);
}

// The flag chooses between the words error and warning. The rest is file:line:column: and the
// text, with no line break at the end.
TEST(Assembler, MessagesReadAsEditorsExpect) {
    EXPECT_EQ(message_text({"a.asm", 3, 7, "bad number"}, true), "a.asm:3:7: error: bad number");
    EXPECT_EQ(message_text({"a.asm", 3, 7, "x"}, false), "a.asm:3:7: warning: x");
}

}  // namespace
