#include <gtest/gtest.h>

#include "asm_fixture.h"

namespace {

// Each case: a source (assembled at $1000 unless it says otherwise) and the
// bytes of its last line, after those of the lines before it.
struct FormCase {
    // A label must stand in the first column and an operation after a blank, which is why most
    // sources begin with a blank.
    const char* source;
    // Compared as text, so it needs two upper-case digits a byte and single blanks between them.
    // Space reserved by rmb does not appear: in the row with far, the 200 bytes show only as the
    // branch offset 00 C8.
    const char* bytes;
};

class OperandForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(OperandForms, AssembleToTheirBytes) {
    const FormCase& c = GetParam();
    // The org has a line of its own, so the case still starts in column 1 and at $1000. The
    // expected addresses rest on this: in " lda later" the instruction takes three bytes, which
    // puts later at $1003.
    const Assembly assembly = assemble(std::string(" org $1000\n") + c.source);
    // Only errors count here. The row with "Hi" in an fcb passes although its value $4869 is cut
    // to the low byte 69.
    EXPECT_EQ(all_errors(assembly), "") << c.source;
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), c.bytes) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Assembler, OperandForms,
    ::testing::Values(
        // inherent, immediate 8 and 16
        FormCase{" nop", "12"}, FormCase{" swi3", "11 3F"}, FormCase{" lda #$1e", "86 1E"},
        FormCase{" lda #-128", "86 80"}, FormCase{" ldd #$1234", "CC 12 34"}, FormCase{" cmpu #0", "11 83 00 00"},
        FormCase{" andcc #$af", "1C AF"}, FormCase{" cwai #$ef", "3C EF"}, FormCase{" ldy #-1", "10 8E FF FF"},
        // numbers and expressions
        FormCase{" fcb 42,&42,$2A,0x2A,2Ah,%101010,101010b,0b101010,@52,52o,52q", "2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A"},
        FormCase{" fcb 'A,'A'", "41 41"}, FormCase{" fdb \"AB", "41 42"}, FormCase{" fcb \"Hi\",0", "69 00"},
        FormCase{" fdb 1+2*3,(1+2)*3,7/2,7%3,-7/2,1<<4,$100>>4", "00 07 00 09 00 03 00 01 FF FD 00 10 00 10"},
        FormCase{" fcb $f0&$3c,$f0|$0f,$ff^$0f,$f0!$0f,~0,^1,-1", "30 FF F0 FF FF FE FF"},
        FormCase{" fcb 1||0,0||0,1&&2,1&&0", "01 00 01 00"},
        FormCase{" fcb 1+2&3", "03"},  // & binds more loosely than +
        FormCase{" fdb *", "10 00"}, FormCase{" nop\n fdb *+1", "12 10 02"},
        // direct and extended
        FormCase{" lda $12", "96 12"}, FormCase{" lda $1234", "B6 12 34"}, FormCase{" lda >$12", "B6 00 12"},
        FormCase{" lda <$12", "96 12"}, FormCase{" setdp $20\n lda $2012", "96 12"},
        FormCase{" setdp $20\n lda $12", "B6 00 12"}, FormCase{" lda later\nlater nop", "B6 10 03 12"},
        FormCase{"zp equ $40\n lda zp", "96 40"}, FormCase{" jmp $ff00", "7E FF 00"}, FormCase{" clr <$80", "0F 80"},
        // indexed: no offset, auto increment and decrement, accumulators
        FormCase{" lda ,x", "A6 84"}, FormCase{" lda ,y+", "A6 A0"}, FormCase{" lda ,u++", "A6 C1"},
        FormCase{" lda ,-s", "A6 E2"}, FormCase{" lda ,--x", "A6 83"}, FormCase{" lda a,x", "A6 86"},
        FormCase{" lda B,Y", "A6 A5"}, FormCase{" lda d,u", "A6 CB"}, FormCase{" leax [,x++]", "30 91"},
        // constant offsets: 0, 5, 8 and 16 bits
        FormCase{" lda 0,x", "A6 00"}, FormCase{"zero equ 0\n lda zero,x", "A6 84"}, FormCase{" lda 1-1,x", "A6 84"},
        FormCase{" pragma index0tonone\n lda 0,x", "A6 00"}, FormCase{" lda $0,x", "A6 84"},
        FormCase{" lda 00,x", "A6 84"}, FormCase{" lda 0h,x", "A6 84"}, FormCase{" lda <0,x", "A6 88 00"},
        FormCase{" pragma noindex0tonone\n lda $0,x\n lda [$0,x]", "A6 00 A6 98 00"},
        FormCase{"z equ 0\n pragma noindex0tonone\n lda z,y\n pragma index0tonone\n lda z,y", "A6 20 A6 A4"},
        FormCase{" lda 15,x", "A6 0F"},
        FormCase{" lda -16,y", "A6 30"}, FormCase{" lda 16,x", "A6 88 10"}, FormCase{" lda -128,u", "A6 C8 80"},
        FormCase{" lda 127,s", "A6 E8 7F"}, FormCase{" lda 128,x", "A6 89 00 80"},
        FormCase{" lda -129,x", "A6 89 FF 7F"}, FormCase{" lda <<3,x", "A6 03"}, FormCase{" lda <3,x", "A6 88 03"},
        FormCase{" lda >3,x", "A6 89 00 03"}, FormCase{" lda fwd,x\nfwd equ 3", "A6 89 00 03"},
        FormCase{" leax 1,x", "30 01"}, FormCase{" leau -1,u", "33 5F"},
        // indirect
        FormCase{" lda [,x]", "A6 94"}, FormCase{" lda [0,x]", "A6 98 00"}, FormCase{" lda [3,y]", "A6 B8 03"},
        FormCase{" lda [300,u]", "A6 D9 01 2C"}, FormCase{" lda [a,s]", "A6 F6"}, FormCase{" lda [$0,x]", "A6 94"},
        FormCase{"z equ 0\n lda [z,x]\n lda [0,y]", "A6 94 A6 B8 00"},
        FormCase{" lda [$1234]", "A6 9F 12 34"}, FormCase{" lda [>$12]", "A6 9F 00 12"},
        // program-counter relative
        FormCase{" lda *,pcr", "A6 8C FD"}, FormCase{" lda $1082,pcr", "A6 8C 7F"},
        FormCase{" lda $1083,pcr", "A6 8D 00 7F"}, FormCase{" lda target,pcr\ntarget nop", "A6 8D 00 00 12"},
        FormCase{" lda >*,pcr", "A6 8D FF FC"}, FormCase{" lda <$1003,pcr", "A6 8C 00"},
        FormCase{" lda [*,pcr]", "A6 9C FD"}, FormCase{" lda 5,pc", "A6 8C 05"}, FormCase{" lda 500,pc", "A6 8D 01 F4"},
        FormCase{" lda $1003,PCR", "A6 8C 00"},
        // branches
        FormCase{" bra *", "20 FE"}, FormCase{" beq *+129", "27 7F"}, FormCase{" bsr *-126", "8D 80"},
        FormCase{" lbra *", "16 FF FD"}, FormCase{" lbeq *", "10 27 FF FC"}, FormCase{" bhs *", "24 FE"},
        FormCase{" lblo *", "10 25 FF FC"}, FormCase{" lsla", "48"}, FormCase{" lsl ,x", "68 84"},
        FormCase{" pragma autobranchlength\n bra *+200", "16 00 C5"},
        FormCase{" pragma autobranchlength\n beq far\n rmb 200\nfar nop", "10 27 00 C8 12"},
        FormCase{" pragma autobranchlength\n beq near\nnear nop", "27 00 12"},
        // register pairs and lists
        FormCase{" tfr x,d", "1F 10"}, FormCase{" exg a,b", "1E 89"}, FormCase{" tfr A,DP", "1F 8B"},
        FormCase{" tfr a,x", "1F 81"}, FormCase{" exg cc,pc", "1E A5"}, FormCase{" pshs a,b,x", "34 16"},
        FormCase{" pshs pc,u,y,x,dp,b,a,cc", "34 FF"}, FormCase{" puls d,pc", "35 86"}, FormCase{" pshu s,x", "36 50"},
        FormCase{" pulu all", "37 FF"}, FormCase{" pshs", "34 00"},
        // comments after the operand
        FormCase{" nop;x", "12"}, FormCase{" lda #1;x", "86 01"}, FormCase{" lda #1 comment", "86 01"},
        FormCase{" rts return", "39"}, FormCase{" lda #' '", "86 20"},
        // labels
        FormCase{"a nop\n fdb a", "12 10 00"}, FormCase{"here: nop\n fdb here", "12 10 00"},
        FormCase{"Loop nop\nloop nop\n fdb Loop,loop", "12 12 10 00 10 01"}));

}  // namespace
