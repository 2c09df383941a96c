/*
 * Steps 6809 branch instructions on the shared global machine and checks where PC lands, what the
 * step costs and what a subroutine call pushes. One table of flag values drives both the short
 * forms, as one parameterised test per row, and the long forms, in a single loop. The other tests
 * place a few bytes by hand, set PC and step with execute_instruction, which has to return 1 for a
 * recognised instruction. Offsets count from the address after the whole instruction and wrap at
 * 16 bits.
 */
#include <gtest/gtest.h>

#include "cpu/execute.h"
#include "support/cpu_machine.h"

namespace {

// Whether each condition holds for a CC value; flags N08 Z04 V02 C01.
struct ConditionCase {
    uint8_t opcode;
    const char* name;
    uint16_t cc;
    bool taken;
};

// BCC to BMI are tried with the tested flag alone and with the other three set: BCC holds at 0x0E
// and fails at 0x01. The signed branches compare N with V, so BGE holds at 0x0A, where both are
// set, and fails at 0x08, where only N is.
const ConditionCase condition_cases[] = {
    {0x20, "BRA", 0x00, true},  {0x21, "BRN", 0x0F, false}, {0x22, "BHI", 0x00, true},  {0x22, "BHI", 0x01, false},
    {0x22, "BHI", 0x04, false}, {0x23, "BLS", 0x01, true},  {0x23, "BLS", 0x04, true},  {0x23, "BLS", 0x0A, false},
    {0x24, "BCC", 0x0E, true},  {0x24, "BCC", 0x01, false}, {0x25, "BCS", 0x01, true},  {0x25, "BCS", 0x0E, false},
    {0x26, "BNE", 0x0B, true},  {0x26, "BNE", 0x04, false}, {0x27, "BEQ", 0x04, true},  {0x27, "BEQ", 0x0B, false},
    {0x28, "BVC", 0x0D, true},  {0x28, "BVC", 0x02, false}, {0x29, "BVS", 0x02, true},  {0x29, "BVS", 0x0D, false},
    {0x2A, "BPL", 0x07, true},  {0x2A, "BPL", 0x08, false}, {0x2B, "BMI", 0x08, true},  {0x2B, "BMI", 0x07, false},
    {0x2C, "BGE", 0x0A, true},  {0x2C, "BGE", 0x00, true},  {0x2C, "BGE", 0x02, false}, {0x2C, "BGE", 0x08, false},
    {0x2D, "BLT", 0x02, true},  {0x2D, "BLT", 0x08, true},  {0x2D, "BLT", 0x0A, false}, {0x2E, "BGT", 0x00, true},
    {0x2E, "BGT", 0x0A, true},  {0x2E, "BGT", 0x04, false}, {0x2E, "BGT", 0x08, false}, {0x2F, "BLE", 0x04, true},
    {0x2F, "BLE", 0x02, true},  {0x2F, "BLE", 0x0A, false}, {0x2F, "BLE", 0x00, false},
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ConditionCase. cc prints in decimal: 0x0A reads as 10.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name << " cc=" << c.cc; }

class BranchConditionTest : public ::testing::TestWithParam<ConditionCase> {
protected:
    FreshMachine fresh;
};

TEST_P(BranchConditionTest, ShortBranchCountsThreeEitherWay) {
    const ConditionCase& c = GetParam();
    load_bytes(0x1000, {c.opcode, 0x10});
    machine.cc = c.cc;
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    // Taken, the offset adds to the address after both bytes: 0x1002 + 0x10 = 0x1012.
    EXPECT_EQ(machine.pc, c.taken ? 0x1012 : 0x1002) << c.name << " cc=" << c.cc;
    EXPECT_EQ(machine.instruction_cycles, 3) << c.name;
    EXPECT_EQ(machine.cc, c.cc) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Conditions, BranchConditionTest, ::testing::ValuesIn(condition_cases));

class BranchTest : public ::testing::Test {
protected:
    FreshMachine fresh;
};

// BRA has no long conditional twin; $10 $20 is not an instruction.
TEST_F(BranchTest, LongBranchCountsSixWhenTaken) {
    // One machine serves all rows here, so code, cc and pc are set again on each pass.
    for (const ConditionCase& c : condition_cases) {
        if (c.opcode == 0x20) continue;
        load_bytes(0x1000, {0x10, c.opcode, 0xF0, 0x00});
        machine.cc = c.cc;
        machine.pc = 0x1000;
        ASSERT_EQ(execute_instruction(), 1) << "L" << c.name;
        // 0x1004 + 0xF000 = 0x10004, which wraps to 0x0004.
        EXPECT_EQ(machine.pc, c.taken ? 0x0004 : 0x1004) << "L" << c.name << " cc=" << c.cc;
        EXPECT_EQ(machine.instruction_cycles, c.taken ? 6 : 5) << "L" << c.name << " cc=" << c.cc;
    }
}

TEST_F(BranchTest, SignedBranchesAfterAnOverflowingCompare) {
    load_bytes(0x1000, {
        0x81, 0x01,  // CMPA #$01 with A = $80: V = 1, N = 0
        0x2C, 0x10,  // BGE: not taken
        0x2D, 0x10,  // BLT: taken to $1016
    });
    // -128 - 1 does not fit in a byte and leaves $7F, so N and V differ, which means less. BGE
    // falls through to $1004; BLT then adds $10 to $1006.
    machine.a = 0x80;
    machine.pc = 0x1000;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1016);
}

TEST_F(BranchTest, SignedBranchAfterA16BitCompare) {
    load_bytes(0x1000, {
        0x8C, 0x00, 0x01,  // CMPX #$0001 with X = $8000: signed, X is the smaller
        0x2D, 0x10,        // BLT: taken to $1015
    });
    // -32768 - 1 leaves $7FFF with V set and N clear, the same case at 16 bits.
    machine.x = 0x8000;
    machine.pc = 0x1000;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1015);
}

TEST_F(BranchTest, BraToItselfStaysPut) {
    load_bytes(0x1000, {0x20, 0xFE});  // BRA *
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1000);
}

TEST_F(BranchTest, LongBranchAlwaysBackToItsFirstByte) {
    load_bytes(0x1000, {0x16, 0xFF, 0xFD});  // LBRA *
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1000);
    EXPECT_EQ(machine.instruction_cycles, 5);
}

TEST_F(BranchTest, LbrnSkipsFourBytes) {
    // If this were taken, PC would be 0x1004 + 0x1234 = 0x2238.
    load_bytes(0x1000, {0x10, 0x21, 0x12, 0x34});  // LBRN
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1004);
    EXPECT_EQ(machine.instruction_cycles, 5);
}

TEST_F(BranchTest, BsrAndRtsReturnAfterTheCall) {
    load_bytes(0x2000, {0x8D, 0x10});  // BSR $2012
    load_bytes(0x2012, {0x39});        // RTS
    machine.s = 0x8000;
    machine.pc = 0x2000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x2012);
    EXPECT_EQ(machine.instruction_cycles, 7);
    EXPECT_EQ(machine.s, 0x7FFE);
    // The return address 0x2002 lies high byte first, at the lower address.
    EXPECT_EQ(machine.memory[0x7FFE], 0x20);
    EXPECT_EQ(machine.memory[0x7FFF], 0x02);
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x2002);
    EXPECT_EQ(machine.s, 0x8000);
}

TEST_F(BranchTest, LbsrPushesTheAddressAfterItsThreeBytes) {
    // 0x2003 + 0xF000 wraps to 0x1003.
    load_bytes(0x2000, {0x17, 0xF0, 0x00});  // LBSR $1003
    machine.s = 0x8000;
    machine.pc = 0x2000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1003);
    EXPECT_EQ(machine.instruction_cycles, 9);
    EXPECT_EQ(machine.memory[0x7FFE], 0x20);
    EXPECT_EQ(machine.memory[0x7FFF], 0x03);
}

TEST_F(BranchTest, ThePrefix11NeverFormsABranch) {
    load_bytes(0x1000, {0x11, 0x21, 0x00});
    machine.pc = 0x1000;
    // Refusing the key must leave PC alone, so the full dispatch can then be tried at the same
    // address.
    EXPECT_EQ(exec_branch_group(), 0);
    EXPECT_EQ(execute_instruction(), 0);
    EXPECT_EQ(machine.pc, 0x1000);
}

}  // namespace
