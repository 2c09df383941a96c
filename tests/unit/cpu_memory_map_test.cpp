/*
 * Exercises the 6809 memory map, where some addresses act as display and keyboard devices and
 * $FFF0 to $FFFF live in a separate shadow. The earlier tests call mem_read, mem_write and
 * mem_read_word directly; the later ones place an instruction, set PC and run execute_instruction,
 * so that fetches, operands, stack traffic and stores meet the same rules. Results show up in four
 * shared places: the recorded console events, the key latch with its ready flag, the memory image
 * and the vector shadow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/execute.h"
#include "cpu/memory_map.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

using Events = std::vector<std::string>;

class MemoryMapTest : public ::testing::Test {
protected:
    FreshMachine fresh;

    // A key latched by the run loop and not read yet.
    static void latch_key(uint16_t key) {
        // Both fields are needed: the latch supplies the code read at $FF09, the flag is what
        // $FF08 reads back.
        machine.key_latch = key;
        machine.key_ready = 1;
    }
};

TEST_F(MemoryMapTest, CharacterOutputGoesToTheStoredPositionThenIntoMemory) {
    load_bytes(0xFF01, {5, 3});
    mem_write(0xFF00, 0x41);
    EXPECT_EQ(console_record.events, (Events{"goto 5 3", "write 41"}));
    EXPECT_EQ(machine.memory[0xFF00], 0x41);
}

TEST_F(MemoryMapTest, OutputPositionOutsideTheAreaIsLeftToTheConsole) {
    load_bytes(0xFF01, {80, 19});
    // The goto is repeated with 80 19 unclamped for both writes, and the stored position does not
    // advance after a character.
    mem_write(0xFF00, 0x0D);
    mem_write(0xFF00, 0x07);
    EXPECT_EQ(console_record.events, (Events{"goto 80 19", "write 0D", "goto 80 19", "write 07"}));
    EXPECT_EQ(machine.memory[0xFF00], 0x07);
}

TEST_F(MemoryMapTest, DeleteTopLineThenReturnsToTheOutputPosition) {
    load_bytes(0xFF01, {7, 2});
    // Here the goto comes after the action, the reverse of character output.
    mem_write(0xFF03, 0x99);
    EXPECT_EQ(console_record.events, (Events{"delete_top_line", "goto 7 2"}));
    EXPECT_EQ(machine.memory[0xFF03], 0x99);
}

TEST_F(MemoryMapTest, ClearBlanksTheArea) {
    mem_write(0xFF04, 0x01);
    EXPECT_EQ(console_record.events, (Events{"clear"}));
    EXPECT_EQ(machine.memory[0xFF04], 0x01);
}

TEST_F(MemoryMapTest, NeighboursOfTheDevicesArePlainMemory) {
    // These sit right beside mapped addresses: $FEFF below the display, $FF05 above the clear
    // register, $FF07 and $FF0A around the keyboard pair, $FFEF just before the shadow. $FF01 and
    // $FF02 hold the output position.
    for (uint16_t address : {0xFEFF, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0xFF0A, 0xFFEF}) {
        mem_write(address, 0x5A);
        EXPECT_EQ(machine.memory[address], 0x5A) << address;
        EXPECT_EQ(mem_read(address), 0x5A) << address;
    }
    EXPECT_TRUE(console_record.events.empty());
}

TEST_F(MemoryMapTest, KeyboardStatusAndDataHandOverOneKey) {
    EXPECT_EQ(mem_read(0xFF08), 0);
    latch_key(0x61);
    EXPECT_EQ(mem_read(0xFF08), 1);
    EXPECT_EQ(machine.memory[0xFF08], 1);
    EXPECT_EQ(mem_read(0xFF09), 0x61);
    EXPECT_EQ(machine.key_ready, 0);
    EXPECT_EQ(mem_read(0xFF08), 0);
    // The code stays readable after the flag has dropped, so the data byte alone does not tell
    // whether a key is new.
    EXPECT_EQ(mem_read(0xFF09), 0x61);
    EXPECT_EQ(machine.memory[0xFF09], 0x61);
}

TEST_F(MemoryMapTest, WritesToTheKeyboardOnlyChangeMemory) {
    latch_key(0x61);
    mem_write(0xFF08, 0x00);
    mem_write(0xFF09, 0x33);
    EXPECT_EQ(machine.key_ready, 1);
    EXPECT_EQ(machine.key_latch, 0x61);
    EXPECT_EQ(machine.memory[0xFF09], 0x33);
}

TEST_F(MemoryMapTest, VectorAreaLivesInTheShadow) {
    // Differing values show which store answers; $FFFA maps to shadow index $FFFA - $FFF0 = 10.
    machine.memory[0xFFFA] = 0x11;
    mem_write(0xFFFA, 0xC0);
    EXPECT_EQ(mem_read(0xFFFA), 0xC0);
    EXPECT_EQ(machine.vector_shadow[10], 0xC0);
    EXPECT_EQ(machine.memory[0xFFFA], 0x11);
    mem_write(0xFFF0, 0x01);
    EXPECT_EQ(machine.vector_shadow[0], 0x01);
    EXPECT_EQ(machine.memory[0xFFF0], 0x00);
}

TEST_F(MemoryMapTest, WordReadsWrapAndCrossIntoTheDevices) {
    machine.vector_shadow[15] = 0xAB;
    // The 0x99 must not appear: the high byte comes from shadow index 15, the low byte from $0000
    // after the address wraps, giving $ABCD.
    machine.memory[0xFFFF] = 0x99;
    machine.memory[0x0000] = 0xCD;
    EXPECT_EQ(mem_read_word(0xFFFF), 0xABCD);
    load_bytes(0xFEFF, {0x12, 0x34});
    EXPECT_EQ(mem_read_word(0xFEFF), 0x1234);
    latch_key(0x34);
    // The status read yields 1 instead of 0x77 as the high byte, then the data read supplies 0x34
    // and takes the key, giving $0134.
    machine.memory[0xFF08] = 0x77;
    EXPECT_EQ(mem_read_word(0xFF08), 0x0134);
    EXPECT_EQ(machine.key_ready, 0);
}

// The same device rules for every way an instruction reaches memory.

TEST_F(MemoryMapTest, OpcodeFetchTakesTheWaitingKey) {
    latch_key(0x12);  // read back as the opcode NOP
    machine.pc = 0xFF09;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0xFF0A);
    EXPECT_EQ(machine.key_ready, 0);
}

TEST_F(MemoryMapTest, OpcodeFetchReadsTheShadow) {
    machine.memory[0xFFF0] = 0x47;    // ASRA, unrecognised
    machine.vector_shadow[0] = 0x12;  // NOP
    machine.pc = 0xFFF0;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0xFFF1);
}

TEST_F(MemoryMapTest, DirectOperandByteIsReadStraightFromTheImage) {
    // The opcode comes from $FF08, which reads back key_ready: $96 is LDA
    // direct, so its operand byte lies at $FF09.
    machine.key_ready = 0x96;
    // Through the map the operand would be 0x55 and the key would be taken. The image holds 0x40,
    // so DP $20 gives address $2040 and key_ready keeps 0x96.
    machine.key_latch = 0x55;
    machine.memory[0xFF09] = 0x40;
    machine.dp = 0x20;
    machine.memory[0x2040] = 0x7E;
    machine.pc = 0xFF08;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.a, 0x7E);
    EXPECT_EQ(machine.key_ready, 0x96);
}

TEST_F(MemoryMapTest, ExtendedOperandBytesGoThroughTheMap) {
    load_bytes(0xFF07, {0xB6});  // LDA $hhll with hh at $FF08, ll at $FF09
    // The status supplies 1 as hh and the latch 0x20 as ll, so the address is $0120.
    latch_key(0x20);
    machine.memory[0x0120] = 0x77;
    machine.pc = 0xFF07;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.a, 0x77);
    EXPECT_EQ(machine.key_ready, 0);
}

TEST_F(MemoryMapTest, ImmediateOperandComesFromTheShadow) {
    load_bytes(0xFFEF, {0x86, 0x11});  // LDA #n with n at $FFF0
    machine.vector_shadow[0] = 0x5A;
    machine.pc = 0xFFEF;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.a, 0x5A);
}

TEST_F(MemoryMapTest, IndirectPointerComesFromTheShadow) {
    load_bytes(0x1000, {0xA6, 0x94});  // LDA [,X]
    machine.x = 0xFFFE;
    // Using this image byte would make the pointer $3000 instead of $2000.
    machine.memory[0xFFFE] = 0x30;
    machine.vector_shadow[14] = 0x20;
    machine.vector_shadow[15] = 0x00;
    machine.memory[0x2000] = 0x42;
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.a, 0x42);
}

TEST_F(MemoryMapTest, StoresDrawOnTheDisplayByEveryAddressingMode) {
    load_bytes(0x1000, {
        0xB7, 0xFF, 0x00,  // STA $FF00
        0xD7, 0x00,        // STB <$00 with DP = $FF
        0xA7, 0x84,        // STA ,X with X = $FF00
    });
    machine.a = 0x41;
    machine.b = 0x42;
    machine.dp = 0xFF;
    machine.x = 0xFF00;
    machine.pc = 0x1000;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(console_record.events, (Events{"goto 0 0", "write 41", "goto 0 0", "write 42", "goto 0 0", "write 41"}));
}

TEST_F(MemoryMapTest, PushOntoTheDevicesDrawsAndPullTakesTheKey) {
    load_bytes(0x1000, {
        0x34, 0x02,  // PSHS A: lands on $FF00
        0x35, 0x04,  // PULS B: from $FF00
        0x37, 0x02,  // PULU A: from $FF09
    });
    machine.a = 0x48;
    // A push decrements first, so A is written to $FF00. The pull reads the same address back
    // without drawing, leaving 0x48 in B.
    machine.s = 0xFF01;
    machine.u = 0xFF09;
    latch_key(0x6B);
    machine.pc = 0x1000;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(console_record.events, (Events{"goto 0 0", "write 48"}));
    EXPECT_EQ(machine.b, 0x48);
    EXPECT_EQ(machine.a, 0x6B);
    EXPECT_EQ(machine.key_ready, 0);
    EXPECT_EQ(machine.u, 0xFF0A);
}

TEST_F(MemoryMapTest, ReturnAddressPushedIntoTheShadow) {
    load_bytes(0x1000, {0xBD, 0x20, 0x00});  // JSR $2000 with S = $0000
    // S wraps from $0000 to $FFFF: the low byte of return address $1003 goes to shadow index 15,
    // the high byte to 14.
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.s, 0xFFFE);
    EXPECT_EQ(machine.vector_shadow[14], 0x10);
    EXPECT_EQ(machine.vector_shadow[15], 0x03);
    EXPECT_EQ(machine.memory[0xFFFE], 0x00);
    EXPECT_EQ(machine.pc, 0x2000);
}

TEST_F(MemoryMapTest, WordStoreIntoTheShadowLeavesTheImage) {
    load_bytes(0x1000, {0xBF, 0xFF, 0xFE});  // STX $FFFE
    machine.x = 0xC012;
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.vector_shadow[14], 0xC0);
    EXPECT_EQ(machine.vector_shadow[15], 0x12);
    EXPECT_EQ(machine.memory[0xFFFE], 0x00);
    EXPECT_EQ(machine.memory[0xFFFF], 0x00);
}

TEST_F(MemoryMapTest, ClearDoesNotTakeTheKeyButTestDoes) {
    load_bytes(0x1000, {
        0x7F, 0xFF, 0x09,  // CLR $FF09
        0x7D, 0xFF, 0x09,  // TST $FF09
    });
    latch_key(0x61);
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.key_ready, 1);
    // CLR stored this zero without taking the key. TST gets 0x61 from the latch, so Z stays clear;
    // the zero in the image would have set it.
    EXPECT_EQ(machine.memory[0xFF09], 0);
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.key_ready, 0);
    EXPECT_EQ(machine.cc & CC_Z, 0);
}

TEST_F(MemoryMapTest, DirectWordWrapsFromTheShadowToPageZero) {
    load_bytes(0x1000, {0xDC, 0xFF});  // LDD <$FF with DP = $FF
    machine.dp = 0xFF;
    // High byte from $FFFF, low byte from $0000, so D becomes $1234.
    machine.vector_shadow[15] = 0x12;
    machine.memory[0x0000] = 0x34;
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.a, 0x12);
    EXPECT_EQ(machine.b, 0x34);
}

}  // namespace
