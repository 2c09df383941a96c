/*
 * Feeds small faulty sources to the assembler and pins the exact message and column it answers
 * with. Two table-driven suites split the work: sources that must fail with a single error and
 * leave no bytes, and sources that must draw a single warning yet still assemble. Both go through
 * the fixture's assemble(), which names the source test.asm. Two plain tests at the end cover the
 * cap on collected errors and the printed form of a message.
 */
#include <gtest/gtest.h>

#include "asm_fixture.h"

namespace {

struct ErrorCase {
    const char* source;
    unsigned line;
    // Counted from 1, leading blank included: in " lda #256" the value starts at column 7, after
    // the #. Where something is absent the column can lie just past the text, as 5 for " lda".
    unsigned column;
    const char* text;
};

class SourceErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SourceErrors, NameTheirLineAndColumn) {
    const ErrorCase& c = GetParam();
    const Assembly assembly = assemble(c.source);
    // Ends the case on a mismatch, because errors[0] below needs an element. A count of exactly
    // one also catches follow-on errors caused by the same mistake.
    ASSERT_EQ(assembly.errors.size(), 1u) << c.source << "\n" << all_errors(assembly);
    const AssemblyMessage& error = assembly.errors[0];
    EXPECT_EQ(error.file, "test.asm");
    EXPECT_EQ(error.line, c.line) << c.source;
    EXPECT_EQ(error.column, c.column) << c.source;
    EXPECT_EQ(error.text, c.text) << c.source;
    // One error withholds the whole output: a nop followed by a stray endm contains a valid
    // instruction, yet no run may remain.
    EXPECT_TRUE(assembly.runs.empty()) << c.source;
}

// Branch distances count from the end of the instruction: "bra *+200" needs 200 - 2 = 198, which
// is 71 past the limit of 127, and the backward bne needs -(1 + 200 + 2) = -203, which is 75 below
// -128. An undefined symbol used on two lines is reported once, at its first use. An IF or MACRO
// left open is reported at the line that opens it, not at the end of the source.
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
        ErrorCase{" lda [1,x", 1, 6, "[ without ]"}, ErrorCase{" else", 1, 1, "ELSE without IF"},
        ErrorCase{" endif", 1, 1, "ENDIF without IF"},
        ErrorCase{" if 1\n else\n else\n endif", 3, 1, "a second ELSE for one IF"},
        ErrorCase{" nop\n if 1\n nop", 2, 1, "IF without ENDIF"},
        ErrorCase{"mac macro\n nop", 1, 1, "MACRO mac has no ENDM"},
        ErrorCase{" macro", 1, 2, "MACRO needs a name in the label field"},
        ErrorCase{" nop\n endm", 2, 2, "ENDM without MACRO"},
        ErrorCase{" rmb later\nlater nop", 1, 6, "the value must be known at this line (no forward references)"},
        ErrorCase{" if later\n endif\nlater nop", 1, 5, "the value must be known at this line (no forward references)"},
        ErrorCase{" lda", 1, 5, "an operand expected"}, ErrorCase{" fcb", 1, 5, "an expression expected"},
        ErrorCase{" fcb 1+", 1, 8, "expression expected at the end of the line"},
        ErrorCase{" fcb (1", 1, 8, "missing )"}, ErrorCase{" fcb 12z", 1, 6, "bad number"},
        ErrorCase{" fcb $", 1, 6, "bad number"}, ErrorCase{" lda #1,", 1, 8, "unexpected , in the operand"},
        ErrorCase{" tfr a,q", 1, 8, "a register expected (A B CC DP D X Y U S PC)"},
        ErrorCase{" tfr a", 1, 7, "two registers expected"}, ErrorCase{" fcc /abc", 1, 6, "the text has no closing /"},
        ErrorCase{" fcb \"abc", 1, 6, "the text has no closing \""},
        ErrorCase{"1abc nop", 1, 1, "a label must start with a letter, _, . or @"},
        ErrorCase{"ab+c nop", 1, 3, "a blank must follow the label"}, ErrorCase{" equ 5", 1, 1, "equ needs a label"},
        ErrorCase{" setdp 256", 1, 8, "the direct page must be 0 to 255"},
        ErrorCase{" align 0", 1, 8, "the alignment must be 1 to 65536"},
        ErrorCase{" rmb -1", 1, 6, "the count -1 is out of range"},
        ErrorCase{" leax $1234", 1, 7, "this instruction has no extended form"},
        ErrorCase{" sta #1", 1, 6, "STA has no immediate form"},
        ErrorCase{" lda <$123456", 1, 7, "direct address 1193046 is out of range"},
        ErrorCase{" include", 1, 9, "a file name expected"},
        ErrorCase{" fcs //", 1, 6, "FCS needs at least one character"},
        ErrorCase{"a@ nop\na@ nop", 2, 1, "symbol a@ is already defined with another value"}));

struct WarningCase {
    const char* source;
    unsigned column;
    const char* text;
};

class SourceWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SourceWarnings, LeaveTheAssemblyGoingOn) {
    const WarningCase& c = GetParam();
    const Assembly assembly = assemble(c.source);
    EXPECT_EQ(all_errors(assembly), "") << c.source;
    ASSERT_EQ(assembly.warnings.size(), 1u) << c.source;
    EXPECT_EQ(assembly.warnings[0].column, c.column) << c.source;
    EXPECT_EQ(assembly.warnings[0].text, c.text) << c.source;
    // An empty output is accepted only when the source contains equ, since the repeated equ case
    // defines a symbol and stores no bytes.
    EXPECT_FALSE(assembly.runs.empty() && std::string(c.source).find("equ") == std::string::npos) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Assembler, SourceWarnings,
    ::testing::Values(WarningCase{" fcb 256", 6, "value 256 does not fit in 8 bits; its low 8 bits are kept"},
                      WarningCase{" fdb 70000", 6, "value 70000 does not fit in 16 bits; its low 16 bits are kept"},
                      WarningCase{" ldx #-40000", 7, "value -40000 does not fit in 16 bits; its low 16 bits are kept"},
                      WarningCase{" lda 70000,x", 6, "value 70000 does not fit in 16 bits; its low 16 bits are kept"},
                      WarningCase{" lda <$1234", 7, "the address is outside the direct page; its low byte is used"},
                      WarningCase{"x equ 1\nx equ 1", 1, "symbol x is defined again with the same value"},
                      WarningCase{" pragma cescapes,foo\n nop", 18, "unknown pragma foo is ignored"}));

TEST(Assembler, StopsAtTheHundredthError) {
    std::string source;
    // The count has to stay above MAX_ERRORS if that is ever raised, or the source could not reach
    // the cap.
    for (int k = 0; k < 300; ++k) source += " bad\n";
    EXPECT_EQ(assemble(source).errors.size(), MAX_ERRORS);
}

TEST(Assembler, MessagesReadAsEditorsExpect) {
    // The braces fill file, line, column and text in that order; the flag picks the word error or
    // warning.
    EXPECT_EQ(message_text({"a.asm", 3, 7, "bad number"}, true), "a.asm:3:7: error: bad number");
    EXPECT_EQ(message_text({"a.asm", 3, 7, "x"}, false), "a.asm:3:7: warning: x");
}

}  // namespace
