// lwasm's dialect, rule by rule: each case a source and the bytes it
// stores, or the first error's text.
#include <gtest/gtest.h>

#include <ctime>

#include "asm_fixture.h"

namespace {

// One row of the table. The rule is printed only when the row fails; the source is assembled as a
// whole program of its own.
struct DialectCase {
    const char* rule;
    const char* source;
    const char* bytes;  // or "error: TEXT"
};

class Dialect : public ::testing::TestWithParam<DialectCase> {};

// Turns the outcome into one string, so that rows expecting bytes and rows expecting an error
// share a single comparison. A row that expects bytes but meets an error shows the error's text in
// the failure.
TEST_P(Dialect, GivesLwasmsBytes) {
    const DialectCase& c = GetParam();
    AssemblyOptions options;
    // Every row is assembled with FOO already defined as 1, as -D would do. The rows named "-D
    // then SET" and "-D then EQU" depend on it: SET may change such a symbol, EQU may not. A new
    // row should not use FOO for anything else.
    options.symbols = {{"FOO", 1}};
    const Assembly assembly = assemble(c.source, options);
    // The first error alone decides, and the bytes are not looked at once there is one. Warnings
    // play no part, which is why the "warning" row expects just the 12 of its nop.
    const std::string result =
        assembly.errors.empty() ? hex_bytes(stored_bytes(assembly)) : "error: " + assembly.errors[0].text;
    EXPECT_EQ(result, c.bytes) << c.rule << "\n" << c.source;
}

// Labels are checked by storing them, so a wrong address shows up as a wrong byte. Some rows need
// working out. With arguments 1,2 the line "fcb {1},{2}" loses its comma and becomes "fcb 12",
// stored as 0C. In "qrts without an rts above", bne ?rts has no rts to reach: it becomes beq over
// one byte (27 01) and an rts (39) is put there, to which the bra then goes back (20 FD). In the
// "* before an operand" row, "lda *" stands at $1004 and gives 96 04, the direct form with the low
// byte.
INSTANTIATE_TEST_SUITE_P(
    Assembler, Dialect,
    ::testing::Values(
        // Comments and labels
        DialectCase{"indented *", "\t* note\n nop", "12"}, DialectCase{"# in column 1", "# 1 \"x.c\"\n nop", "12"},
        DialectCase{"label *text", "lbl *text\n fdb lbl", "00 00"},
        DialectCase{"label ;text", " nop\nlbl ;text\n fdb lbl", "12 00 01"},
        DialectCase{"EDTASM number, label", "00010 lbl nop\n00020  fdb lbl", "12 00 00"},
        DialectCase{"EDTASM number, tab", "00010\tlbl nop", "12"},
        DialectCase{"indented label with a colon", "  lbl: nop\n\tnext:nop\n fdb lbl,next", "12 12 00 00 00 01"},
        DialectCase{"a=5", "a=5\n fcb a", "05"},
        // Directives
        DialectCase{"rmw rmd rmq", "a rmw 2\nb rmd 1\nc rmq 1\n fcb a,b,c,*", "00 04 06 0A"},
        DialectCase{"zmd zmq bsz fzb", " zmd 1\n zmq 1\n bsz 1\n fzb 1", "00 00 00 00 00 00 00 00"},
        DialectCase{"fcz fdbs fqb .quad .4byte", " fcz /a/\n fdbs $1234\n fqb 1\n .quad -1\n .4byte $12345678",
                    "61 00 34 12 00 00 00 01 FF FF FF FF 12 34 56 78"},
        DialectCase{"fqb beyond 32 bits", " fqb $123456789", "23 45 67 89"},
        DialectCase{".db .dw .ascii .str .asciz .strz .ascis .strs",
                    " .db 1\n .dw 2\n .ascii /a/\n .str /b/\n .asciz /c/\n .strz /d/\n .ascis /e/\n .strs /f/",
                    "01 00 02 61 62 63 00 64 00 E5 E6"},
        DialectCase{".ds .rs", " .ds 1\n .rs 1\n fcb *", "02"},
        DialectCase{"nam ttl pag page spc .module .bank",
                    " nam x\n ttl y\n pag\n page\n spc\n .module m\n .bank b\n nop", "12"},
        DialectCase{"struct, sizeof and an instance",
                    "pt struct\nx rmb 2\ny rmb 1\n endstruct\nv pt\n fcb sizeof{pt},pt.y,v.y,*", "03 02 02 03"},
        DialectCase{"*pragma and opt", " *pragma cescapes\n fcc /\\t/\n opt nocescapes\n fcc /\\t/", "09 5C 74"},
        DialectCase{"*pragma ignores names it does not know", " *pragma nosuch\n nop", "12"},
        DialectCase{"*pragmapush and *pragmapop",
                    " *pragmapush cescapes\n pragma cescapes\n fcc /\\n/\n *pragmapop cescapes\n fcc /\\n/",
                    "0A 5C 6E"},
        DialectCase{"ifp1 ifp2", " ifp1\n fcb 1\n endc\n ifp2\n fcb 2\n endc", "01 02"},
        DialectCase{"ifpragma ifopt", " ifpragma cescapes\n fcb 1\n endc\n ifopt index0tonone\n fcb 2\n endc", "02"},
        DialectCase{"ifstr", " ifstr eq,ab,ab\n fcb 1\n endc\n ifstr ne,ab,ab\n fcb 2\n endc", "01"},
        DialectCase{"warning", " warning look\n nop", "12"},
        DialectCase{"error", " error stop here", "error: stop here"},
        DialectCase{"reorg", " org $10\n fcb 1\n org $20\n fcb 2\n reorg\n fcb 3", "01 02 03"},
        DialectCase{"use", " use none.asm", "error: cannot read none.asm"},
        // The current address as .
        DialectCase{"x equ .-1", " org $10\nx equ .-1\n fcb x,.", "0F 10"},
        DialectCase{".name is a symbol", ".x equ 7\n fcb .x", "07"},
        // Anonymous labels
        DialectCase{"! and <", "!\tnop\n\tbra <", "12 20 FD"}, DialectCase{"> and !", "\tbra >\n!\tnop", "20 00 12"},
        DialectCase{"fdb <,>", " org $10\n!\tnop\n\tfdb <,>\n!\tnop", "12 00 10 00 15 12"},
        DialectCase{"!, blank lines, macros", "m macro\n bra <\n endm\n!\tnop\n\n m", "12 20 FD"},
        DialectCase{"<< is no term", "!\tnop\n\tbra <<", "error: << is not a term"},
        // Macro arguments
        DialectCase{"{1} drops the character after it", "m macro\n fcb {1},{2}\n fcb {1}0,9\n endm\n m 1,2",
                    "0C 01 09"},
        DialectCase{"{10} and {0}", "mac macro\n fcb {10}+0\n fcc /{0}!/\n endm\n MAC 1,2,3,4,5,6,7,8,9,10",
                    "64 6D 61 63"},
        DialectCase{"\\, in an argument", "m macro\n fcb \\1\n endm\n m 1\\,2", "01 02"},
        DialectCase{"arguments that start with ;", "m macro\n fcc /\\1/\n endm\n m ;x", "3B 78"},
        DialectCase{"quotes do not group", "m macro\n fcc \\1\n endm\n m \"a,b\"", "error: the text has no closing \""},
        DialectCase{"\\0 as defined", "Mac macro\n fcc /\\0/\n endm\n MAC", "4D 61 63"},
        DialectCase{"??op past a macro", " pragma shadow\nnop macro\n rts\n endm\n ??nop\n nop", "12 39"},
        DialectCase{"a macro with an instruction's name", "nop macro\n rts\n endm\n nop", "12"},
        // Pragmas
        DialectCase{"dollarnotlocal", " pragma dollarnotlocal\na$ nop\n\n bra a$", "12 20 FD"},
        DialectCase{"dollarlocal", "a$ nop\n\n bra a$", "error: symbol a$ is not defined"},
        DialectCase{"dollarnotlocal: names may start with $", " pragma dollarnotlocal\n$go nop\n bra $go\n fcb $10",
                    "12 20 FD 10"},
        DialectCase{"pcaspcr", " org $1000\nt nop\n pragma pcaspcr\n lda t,pc", "12 A6 8C FC"},
        DialectCase{"symbolnocase", " pragma symbolnocase\nFoo equ 3\n fcb foo,FOO", "03 03"},
        DialectCase{"condundefzero", " pragma condundefzero\n if later\n fcb 1\n else\n fcb 2\n endc\nlater equ 1",
                    "02"},
        DialectCase{"6800compat", " pragma 6800compat\n aba\n inx\n tab\n cpx #1",
                    "34 04 AB E0 30 01 1F 89 5D 8C 00 01"},
        DialectCase{"qrts", " pragma qrts\n rts\n bmi ?rts\n beq ?rts\n nop\n bra ?rts", "39 2B FD 27 FB 12 20 F8"},
        DialectCase{"qrts without an rts above", " pragma qrts\n bne ?rts\n bra ?rts", "27 01 39 20 FD"},
        DialectCase{"m80ext", " pragma m80ext\n fcc \"ab\",13,0", "61 62 0D 00"},
        DialectCase{"unknown pragma", " pragma nosuch", "error: unknown pragma nosuch"},
        DialectCase{"the HD6309", " pragma 6309", "error: pragma 6309 is not supported here"},
        // Forced indirect extended
        DialectCase{"[>expr]", " lda [>$10]", "A6 9F 00 10"},
        DialectCase{"[<expr]", " lda [<$10]", "error: extended indirect has no direct form; write [>address]"},
        // Numbers
        DialectCase{"~ in 8 bits", " lda #~$E0\n lda #~$100\n lda #~$E0+1\n andcc #~$10\n fcb ~0,^$0F",
                    "86 1F 86 FF 86 20 1C EF FF F0"},
        DialectCase{"~ in 16 bits", " ldd #~$E0", "CC FF 1F"},
        DialectCase{"a sign after a prefix", " fcb $-2,%-1,&-5", "FE FF FB"},
        DialectCase{"beyond 32 bits", " lda #4294967297", "error: a number beyond 32 bits"},
        // Lenient where lwasm is
        DialectCase{"EQU of an undefined symbol, unused", "a equ nosuch\n nop", "12"},
        DialectCase{"EQU of an undefined symbol, used", "a equ nosuch\nb equ a\n fcb b",
                    "error: symbol nosuch is not defined"},
        DialectCase{"ORG with a forward reference", " org start\n nop\nstart equ $10\n fcb *", "12 11"},
        DialectCase{"-D then SET", "FOO set 2\n fcb FOO", "02"},
        DialectCase{"-D then EQU", "FOO equ 2", "error: symbol FOO is already defined with SET"},
        DialectCase{"stray ENDC, IF left open", " endc\n nop\n if 1\n nop", "12 12"},
        DialectCase{"stray ELSE", " nop\n else\n fcb 1\n endc\n fcb 2", "12 02"},
        // Withdrawn extensions
        DialectCase{"FCB with quotes", " fcb \"a\",0\n fcb \"ab\"", "22 00 62"},
        DialectCase{"\\@ is two characters", "m macro\n fcc /\\@/\n endm\n m", "5C 40"},
        DialectCase{"* before an operand", " org $1000\n jmp *+3\n lda *-2\n lda *\n bra *", "0E 03 96 FE 96 04 20 FE"},
        DialectCase{"EQU twice, same value", "a equ 1\na equ 1",
                    "error: symbol a is already defined with the same value"}));

// DTB stores six bytes of which the first two are year and month, and DTS stores 24 characters.
// The clock cannot be fixed from here, so the test compares only the year and the month with its
// own reading, not the parts that may move on between the two readings.
TEST(AssemblerDates, DtbAndDtsStoreTheTimeOfAssembly) {
    const std::time_t before = std::time(nullptr);
    const Assembly assembly = assemble(" dtb\n dts");
    ASSERT_EQ(all_errors(assembly), "");
    const std::vector<uint8_t> bytes = stored_bytes(assembly);
    // Has to be an ASSERT: the indexing and the iterators below rely on all 30 bytes being there.
    ASSERT_EQ(bytes.size(), 6u + 24u);
    std::tm local{};
    // Local time, not UTC, is what both directives are held to; around New Year the two can differ
    // even in the year.
    localtime_r(&before, &local);
    // tm_year counts from 1900, so 2024 is stored as 124 and the value fits one byte up to 2155.
    EXPECT_EQ(bytes[0], local.tm_year);
    // tm_mon runs from 0 to 11, while the stored month runs from 1 to 12.
    EXPECT_EQ(bytes[1], local.tm_mon + 1);
    const std::string text(bytes.begin() + 6, bytes.end());
    // The text has the layout of asctime without its newline, as in "Thu Jan  1 00:00:00 1970",
    // where the year fills positions 20 to 23.
    EXPECT_EQ(text.substr(20), std::to_string(local.tm_year + 1900)) << text;
}

TEST(AssemblerDialectSymbols, ListNamedSymbolsOnly) {
    const Assembly assembly = assemble(" pragma dollarnotlocal\npt struct\nx rmb 2\n ends\n!\tnop\n$go nop\nv pt\n");
    EXPECT_EQ(all_errors(assembly), "");
    // The whole map is compared, so a surplus name fails too. The two nops fill addresses 0 and 1,
    // which puts v at 2; v.x is v plus the field's offset 0, and pt.x is that offset alone.
    EXPECT_EQ(assembly.symbols, (std::map<std::string, int32_t>{{"$go", 1}, {"pt.x", 0}, {"v", 2}, {"v.x", 2}}));
}

// The argument zz passes through outer into inner and fails only there, so one error has to name
// three places: the body line and both calls.
TEST(AssemblerMacroErrors, NameTheCallBesideTheBodyLine) {
    const Assembly assembly = assemble("inner macro\n fcb \\1\n endm\nouter macro\n inner \\1\n endm\n nop\n outer zz");
    ASSERT_EQ(assembly.errors.size(), 1u) << all_errors(assembly);
    EXPECT_EQ(message_text(assembly.errors[0], true),
              "test.asm:2:6: error: symbol zz is not defined (in the expansion of inner at test.asm:5, in the "
              "expansion of outer at test.asm:8)");
}

}  // namespace
