/*
 * Runs the opcodes that take their operand from the bytes after the opcode, each as a table row
 * that goes through one shared parameterized test. A row holds the code bytes, the registers
 * before, any memory, then the expected registers, pc, cycles and memory. All rows act on the one
 * global machine, so every test builds its own FreshMachine first. CWAI also gets a test that
 * steps the core by hand, since a single step cannot show that a run keeps coming back to the same
 * instruction.
 */
#include <gtest/gtest.h>

#include "cpu/execute.h"
#include "support/cpu_machine.h"

namespace {

// gtest constructs this fixture anew for each row, so no row can depend on the order in which rows
// run or on what an earlier one left in the machine.
class ImmediateGroupTest : public ::testing::TestWithParam<InstructionCase> {
protected:
    FreshMachine fresh;
};

// Every row passes through the same checks, so a new opcode needs a row and no code. The registers
// a row expects include those the instruction must leave alone: CMPA #$05 expects A still at $03
// and only the flags changed to $09, N and C.
TEST_P(ImmediateGroupTest, Executes) { run_instruction_case(GetParam()); }

// Registers: {cc, a, b, dp, x, y, u, s}; flags E80 F40 H20 I10 N08 Z04 V02 C01.
const InstructionCase immediate_cases[] = {
    {"LDA #$00 sets Z, clears N and V, keeps C", {0x86, 0x00}, {0x0B, 0x55, 0, 0, 0, 0, 0, 0}, {},
     {0x05, 0x00, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"LDA #$80 sets N", {0x86, 0x80}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0x80, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"LDB #$7F", {0xC6, 0x7F}, {0x0C, 0, 0, 0, 0, 0, 0, 0}, {}, {0x00, 0, 0x7F, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"CMPA #$05 leaves A", {0x81, 0x05}, {0x00, 0x03, 0, 0, 0, 0, 0, 0}, {}, {0x09, 0x03, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"CMPB #$80 signed overflow", {0xC1, 0x80}, {0x00, 0, 0x01, 0, 0, 0, 0, 0}, {}, {0x0B, 0, 0x01, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"SUBA #$01", {0x80, 0x01}, {0x00, 0x10, 0, 0, 0, 0, 0, 0}, {}, {0x00, 0x0F, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"SUBB #$01 from $80 overflows", {0xC0, 0x01}, {0x00, 0, 0x80, 0, 0, 0, 0, 0}, {}, {0x02, 0, 0x7F, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"SBCA #$01 with borrow", {0x82, 0x01}, {0x01, 0x00, 0, 0, 0, 0, 0, 0}, {}, {0x29, 0xFE, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"SBCB #$00 without borrow", {0xC2, 0x00}, {0x00, 0, 0x00, 0, 0, 0, 0, 0}, {}, {0x04, 0, 0x00, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ANDA #$0F", {0x84, 0x0F}, {0x03, 0xF0, 0, 0, 0, 0, 0, 0}, {}, {0x05, 0x00, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ANDB #$81", {0xC4, 0x81}, {0x00, 0, 0xFF, 0, 0, 0, 0, 0}, {}, {0x08, 0, 0x81, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"BITA #$80 leaves A", {0x85, 0x80}, {0x02, 0x7F, 0, 0, 0, 0, 0, 0}, {}, {0x04, 0x7F, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"BITB #$01", {0xC5, 0x01}, {0x04, 0, 0x01, 0, 0, 0, 0, 0}, {}, {0x00, 0, 0x01, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"EORA #$FF", {0x88, 0xFF}, {0x00, 0x0F, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0xF0, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"EORB #$AA", {0xC8, 0xAA}, {0x01, 0, 0xAA, 0, 0, 0, 0, 0}, {}, {0x05, 0, 0x00, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ADCA #$01 with carry", {0x89, 0x01}, {0x01, 0xFF, 0, 0, 0, 0, 0, 0}, {}, {0x21, 0x01, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ADCB #$00", {0xC9, 0x00}, {0x00, 0, 0x7F, 0, 0, 0, 0, 0}, {}, {0x00, 0, 0x7F, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ORA #$80", {0x8A, 0x80}, {0x02, 0x01, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0x81, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ORB #$00", {0xCA, 0x00}, {0x00, 0, 0x00, 0, 0, 0, 0, 0}, {}, {0x04, 0, 0x00, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ADDA #$01 overflows", {0x8B, 0x01}, {0x00, 0x7F, 0, 0, 0, 0, 0, 0}, {}, {0x2A, 0x80, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ADDB #$80 carries", {0xCB, 0x80}, {0x00, 0, 0x80, 0, 0, 0, 0, 0}, {}, {0x07, 0, 0x00, 0, 0, 0, 0, 0}, 0x1002, 2, {}},
    {"ADDD #$0001 carries into A", {0xC3, 0x00, 0x01}, {0x00, 0x00, 0xFF, 0, 0, 0, 0, 0}, {},
     {0x20, 0x01, 0x00, 0, 0, 0, 0, 0}, 0x1003, 4, {}},
    {"SUBD #$0001 from 0", {0x83, 0x00, 0x01}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, {0x09, 0xFF, 0xFF, 0, 0, 0, 0, 0}, 0x1003, 4, {}},
    {"CMPX #$2000 below", {0x8C, 0x20, 0x00}, {0x00, 0, 0, 0, 0x1000, 0, 0, 0}, {},
     {0x09, 0, 0, 0, 0x1000, 0, 0, 0}, 0x1003, 4, {}},
    {"LDX #$8000", {0x8E, 0x80, 0x00}, {0x02, 0, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0, 0, 0, 0x8000, 0, 0, 0}, 0x1003, 3, {}},
    {"LDD #$0000", {0xCC, 0x00, 0x00}, {0x00, 0x12, 0x34, 0, 0, 0, 0, 0}, {}, {0x04, 0, 0, 0, 0, 0, 0, 0}, 0x1003, 3, {}},
    {"LDU #$1234", {0xCE, 0x12, 0x34}, {0x0D, 0, 0, 0, 0, 0, 0, 0}, {}, {0x01, 0, 0, 0, 0, 0, 0x1234, 0}, 0x1003, 3, {}},
    {"CMPD #$1234 equal", {0x10, 0x83, 0x12, 0x34}, {0x01, 0x12, 0x34, 0, 0, 0, 0, 0}, {},
     {0x24, 0x12, 0x34, 0, 0, 0, 0, 0}, 0x1004, 5, {}},
    {"CMPY #$0001 overflows", {0x10, 0x8C, 0x00, 0x01}, {0x00, 0, 0, 0, 0, 0x8000, 0, 0}, {},
     {0x02, 0, 0, 0, 0, 0x8000, 0, 0}, 0x1004, 5, {}},
    {"LDY #$FFFF", {0x10, 0x8E, 0xFF, 0xFF}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0, 0, 0, 0, 0xFFFF, 0, 0}, 0x1004, 4, {}},
    {"LDS #$0000", {0x10, 0xCE, 0x00, 0x00}, {0x00, 0, 0, 0, 0, 0, 0, 0x5555}, {}, {0x04, 0, 0, 0, 0, 0, 0, 0}, 0x1004, 4, {}},
    {"CMPU #$0003", {0x11, 0x83, 0x00, 0x03}, {0x00, 0, 0, 0, 0, 0, 0x0005, 0}, {}, {0x20, 0, 0, 0, 0, 0, 0x0005, 0}, 0x1004, 5, {}},
    {"CMPS #$0000", {0x11, 0x8C, 0x00, 0x00}, {0x0F, 0, 0, 0, 0, 0, 0, 0}, {}, {0x04, 0, 0, 0, 0, 0, 0, 0}, 0x1004, 5, {}},
    {"ANDCC #$00 clears every flag", {0x1C, 0x00}, {0xFF, 0, 0, 0, 0, 0, 0, 0}, {}, {0x00, 0, 0, 0, 0, 0, 0, 0}, 0x1002, 3, {}},
    {"ANDCC #$EF clears I only", {0x1C, 0xEF}, {0xFF, 0, 0, 0, 0, 0, 0, 0}, {}, {0xEF, 0, 0, 0, 0, 0, 0, 0}, 0x1002, 3, {}},
    {"ORCC #$50 sets I and F", {0x1A, 0x50}, {0x01, 0, 0, 0, 0, 0, 0, 0}, {}, {0x51, 0, 0, 0, 0, 0, 0, 0}, 0x1002, 3, {}},
    {"CWAI changes nothing and stays put", {0x3C, 0x00}, {0x2F, 1, 2, 3, 4, 5, 6, 7}, {}, {0x2F, 1, 2, 3, 4, 5, 6, 7},
     0x1000, 20, {}},
};

// The H values expected after a subtraction follow the carry out of the low four bits when the
// negated operand is added. CMPU #$0003 on $0005 adds 5 and $D, which carries, so CC is $20; CMPS
// #$0000 on 0 adds 0 and 0, so CC is just Z, $04. ValuesIn takes the rows in table order and gtest
// numbers the tests from 0, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ImmediateGroupTest, ::testing::ValuesIn(immediate_cases));

// Five steps at 20 cycles each must give 100 with pc unmoved, so a caller that runs until a cycle
// count is reached still gets to its end while the program sits on CWAI.
TEST(CwaiTest, ARunStaysOnItCountingTwentyCyclesEachTime) {
    FreshMachine fresh;
    load_bytes(0x1000, {0x3C, 0xEF});  // CWAI #$EF
    machine.pc = 0x1000;
    // The same two bytes are executed each time, because nothing in the loop moves pc and CWAI
    // leaves it at $1000.
    for (int i = 0; i < 5; ++i) {
        // A return of 1 means the opcode was recognised; 0 would mean it was not, and then the
        // cycle count would say nothing about CWAI.
        ASSERT_EQ(execute_instruction(), 1);
        // The sum is kept here by the caller: instruction_cycles holds the cost of one step, and
        // the expected 100 leaves no room for the core adding it as well.
        machine.total_cycles += machine.instruction_cycles;
    }
    EXPECT_EQ(machine.pc, 0x1000);
    EXPECT_EQ(machine.total_cycles, 100);
    // S still at 0 shows that no register frame was pushed; twelve stacked bytes would have
    // wrapped it to $FFF4.
    EXPECT_EQ(machine.s, 0);
}

}  // namespace
