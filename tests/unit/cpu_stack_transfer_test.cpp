/*
 * Checks register transfers and exchanges, and pushes and pulls on both 6809 stacks, by running
 * real instructions on a fresh machine. The transfer half is a table whose rows give code bytes,
 * registers before and after, the final PC and the cycle count, handed one by one to
 * run_instruction_case. The stack half sets up the global machine by hand and inspects the stacked
 * bytes, the stack pointers and instruction_cycles. The last test calls the register code
 * accessors directly, without an instruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/execute.h"
#include "cpu/registers.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

class TransferTest : public ::testing::TestWithParam<InstructionCase> {
protected:
    FreshMachine fresh;
};

// In the rows, the high four bits of the second code byte name the source and the low four the
// destination: $12 copies code 1 (X) to code 2 (Y). For EXG they name the two sides.
TEST_P(TransferTest, Executes) { run_instruction_case(GetParam()); }

// Registers: {cc, a, b, dp, x, y, u, s}.
const InstructionCase transfer_cases[] = {
    {"TFR X,Y leaves CC", {0x1F, 0x12}, {0x0F, 0, 0, 0, 0x1234, 0, 0, 0}, {}, {0x0F, 0, 0, 0, 0x1234, 0x1234, 0, 0},
     0x1002, 6, {}},
    {"TFR A,X gives $00nn", {0x1F, 0x81}, {0x00, 0x9A, 0, 0, 0xFFFF, 0, 0, 0}, {}, {0x00, 0x9A, 0, 0, 0x009A, 0, 0, 0},
     0x1002, 6, {}},
    {"TFR X,B takes the low byte", {0x1F, 0x19}, {0x00, 0, 0, 0, 0x1234, 0, 0, 0}, {},
     {0x00, 0, 0x34, 0, 0x1234, 0, 0, 0}, 0x1002, 6, {}},
    {"TFR D,U", {0x1F, 0x03}, {0x00, 0x12, 0x34, 0, 0, 0, 0, 0}, {}, {0x00, 0x12, 0x34, 0, 0, 0, 0x1234, 0}, 0x1002, 6,
     {}},
    {"TFR A,CC", {0x1F, 0x8A}, {0x00, 0xD5, 0, 0, 0, 0, 0, 0}, {}, {0xD5, 0xD5, 0, 0, 0, 0, 0, 0}, 0x1002, 6, {}},
    {"TFR PC,X reads the next address", {0x1F, 0x51}, {}, {}, {0, 0, 0, 0, 0x1002, 0, 0, 0}, 0x1002, 6, {}},
    {"TFR X,PC jumps", {0x1F, 0x15}, {0x00, 0, 0, 0, 0x3000, 0, 0, 0}, {}, {0x00, 0, 0, 0, 0x3000, 0, 0, 0}, 0x3000, 6,
     {}},
    {"TFR from code 6 writes 0", {0x1F, 0x6B}, {0x00, 0, 0, 0x77, 0, 0, 0, 0}, {}, {0x00, 0, 0, 0x00, 0, 0, 0, 0}, 0x1002,
     6, {}},
    {"TFR into code 14 is ignored", {0x1F, 0x9E}, {0x00, 0, 0x55, 0, 0, 0, 0, 0}, {}, {0x00, 0, 0x55, 0, 0, 0, 0, 0},
     0x1002, 6, {}},
    {"EXG A,B", {0x1E, 0x89}, {0x00, 0x12, 0x34, 0, 0, 0, 0, 0}, {}, {0x00, 0x34, 0x12, 0, 0, 0, 0, 0}, 0x1002, 8, {}},
    {"EXG X,S", {0x1E, 0x14}, {0x00, 0, 0, 0, 0x1111, 0, 0, 0x2222}, {}, {0x00, 0, 0, 0, 0x2222, 0, 0, 0x1111}, 0x1002,
     8, {}},
    {"EXG DP,X mixes sizes", {0x1E, 0xB1}, {0x00, 0, 0, 0x12, 0xABCD, 0, 0, 0}, {}, {0x00, 0, 0, 0xCD, 0x0012, 0, 0, 0},
     0x1002, 8, {}},
    {"EXG with code 7 clears the other side", {0x1E, 0x27}, {0x00, 0, 0, 0, 0, 0x4444, 0, 0}, {},
     {0x00, 0, 0, 0, 0, 0x0000, 0, 0}, 0x1002, 8, {}},
    {"EXG CC,A", {0x1E, 0xA8}, {0x05, 0xF0, 0, 0, 0, 0, 0, 0}, {}, {0xF0, 0x05, 0, 0, 0, 0, 0, 0}, 0x1002, 8, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransferTest, ::testing::ValuesIn(transfer_cases));

class StackTest : public ::testing::Test {
protected:
    FreshMachine fresh;
};

TEST_F(StackTest, PushAllThenPullAllRestoresAndJumps) {
    load_bytes(0x1000, {
        0x34, 0xFF,  // PSHS CC,A,B,DP,X,Y,U,PC
        0x35, 0xFF,  // PULS CC,A,B,DP,X,Y,U,PC
    });
    set_registers({0x2A, 0x11, 0x22, 0x33, 0x4455, 0x6677, 0x8899, 0x8000});
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    // Four one-byte registers and four two-byte ones make 4 + 8 = 12 bytes, so S ends at $7FF4 and
    // the cycles are 5 + 12 = 17.
    EXPECT_EQ(machine.s, 0x8000 - 12);
    EXPECT_EQ(machine.instruction_cycles, 17);
    // CC lies at the lowest address and PC at the highest, words high byte first. The stacked PC
    // is $1002, the address after the two-byte PSHS.
    const std::vector<uint8_t> frame(machine.memory + 0x7FF4, machine.memory + 0x8000);
    EXPECT_EQ(frame, (std::vector<uint8_t>{0x2A, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x10, 0x02}));

    // Clears everything but S, so the values checked below can have come from the frame alone.
    set_registers({0, 0, 0, 0, 0, 0, 0, machine.s});
    machine.pc = 0x1002;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.instruction_cycles, 17);
    EXPECT_EQ(describe(current_registers()), describe({0x2A, 0x11, 0x22, 0x33, 0x4455, 0x6677, 0x8899, 0x8000}));
    // Without the pulled PC, the two-byte PULS would have ended at $1004.
    EXPECT_EQ(machine.pc, 0x1002);
}

TEST_F(StackTest, CyclesAreFivePlusTheBytesMoved) {
    // Mask $01 moves CC, one byte; $10 moves X, two bytes; $06 moves A and B; $C0 moves PC and the
    // other stack pointer, four bytes, hence 9 cycles.
    struct {
        uint8_t opcode, mask;
        int cycles;
    } cases[] = {{0x34, 0x00, 5}, {0x34, 0x01, 6}, {0x36, 0x10, 7}, {0x35, 0x06, 7}, {0x37, 0xC0, 9}};
    for (auto c : cases) {
        load_bytes(0x1000, {c.opcode, c.mask});
        // Both pointers are set because the opcodes alternate between the S and U stacks.
        machine.s = machine.u = 0x8000;
        machine.pc = 0x1000;
        ASSERT_EQ(execute_instruction(), 1);
        EXPECT_EQ(machine.instruction_cycles, c.cycles) << int(c.opcode) << " mask " << int(c.mask);
    }
}

TEST_F(StackTest, TheOtherStackPointerIsBitSix) {
    load_bytes(0x1000, {
        0x36, 0x40,  // PSHU S
        0x37, 0x40,  // PULU S
        0x34, 0x40,  // PSHS U
        0x35, 0x40,  // PULS U
    });
    machine.u = 0x3000;
    machine.s = 0x5000;
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.u, 0x2FFE);
    EXPECT_EQ(machine.memory[0x2FFE], 0x50);
    machine.memory[0x2FFE] = 0x60;  // PULU then loads S = $6000
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.s, 0x6000);
    EXPECT_EQ(machine.u, 0x3000);
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.s, 0x5FFE);
    EXPECT_EQ(machine.memory[0x5FFE], 0x30);
    // Changes the high byte of the stacked $3000, so U must come back as $7000.
    machine.memory[0x5FFE] = 0x70;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.u, 0x7000);
    EXPECT_EQ(machine.s, 0x6000);
}

TEST_F(StackTest, RegisterCodesReadAndWriteByWidth) {
    set_registers({0x01, 0x02, 0x03, 0x04, 0x1111, 0x2222, 0x3333, 0x4444});
    machine.pc = 0x5555;
    // Code 0 joins A and B into $0203. Codes 8 to 11 give byte registers with a zero high byte,
    // and codes 6, 7 and 12 to 15 read 0.
    const uint16_t expected[16] = {0x0203, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0, 0, 0x02, 0x03, 0x01, 0x04, 0, 0, 0, 0};
    for (unsigned code = 0; code < 16; ++code) EXPECT_EQ(get_register_by_code(code), expected[code]) << code;
    // A byte register keeps the low half of the value, $CD, while code 0 splits its value with the
    // high half going to A.
    set_register_by_code(8, 0xABCD);
    EXPECT_EQ(machine.a, 0xCD);
    set_register_by_code(0, 0x9876);
    EXPECT_EQ(machine.a, 0x98);
    EXPECT_EQ(machine.b, 0x76);
}

}  // namespace
