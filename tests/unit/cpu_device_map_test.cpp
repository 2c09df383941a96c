// A machine whose devices lie below the I/O page: every way an instruction
// reaches memory finds them, and the map can be cleared and rebuilt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/execute.h"
#include "cpu/memory_map.h"
#include "cpu/write_watch.h"
#include "support/board_map.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

using Events = std::vector<std::string>;
constexpr uint16_t COUNTER = BoardMap::COUNTER;
constexpr uint16_t ROM = BoardMap::ROM;

class DeviceMapTest : public ::testing::Test {
protected:
    // Declared before board, so it is constructed first and destroyed last: the board's map is set
    // up on a machine that is already fresh.
    FreshMachine fresh;
    BoardMap board;

    // A failed ASSERT returns from this helper only: the remaining instructions are skipped, but
    // the calling test goes on to its own checks.
    static void run_at(uint16_t pc, std::initializer_list<uint8_t> code, int instructions = 1) {
        load_bytes(pc, code);
        machine.pc = pc;
        for (int i = 0; i < instructions; ++i) ASSERT_EQ(execute_instruction(), 1) << "instruction " << i;
    }
};

TEST_F(DeviceMapTest, TheDeviceServesEveryAccessToItsRegion) {
    // The bytes 34 and 56 lie in the device, 12 and 78 in plain memory on either side. A read
    // returns the byte and then adds one to it, a peek does not: 34 is peeked, read as 34, then as
    // 35, and gives 36 in the word.
    load_bytes(COUNTER - 1, {0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(mem_peek(COUNTER), 0x34);
    EXPECT_EQ(mem_read(COUNTER), 0x34);
    EXPECT_EQ(mem_read(COUNTER), 0x35);
    EXPECT_EQ(mem_read_word(COUNTER - 1), 0x1236) << "the word's low byte through the device";
    EXPECT_EQ(mem_read_word(COUNTER + 1), 0x5678) << "$A002 is plain memory again";
    EXPECT_EQ(machine.memory[COUNTER + 1], 0x57);
    // The device stores the complement, 0F becoming F0, which tells a write through it from a
    // plain one.
    mem_write(COUNTER, 0x0F);
    EXPECT_EQ(machine.memory[COUNTER], 0xF0);
    mem_write(COUNTER - 1, 0x0F);
    EXPECT_EQ(machine.memory[COUNTER - 1], 0x0F);
}

TEST_F(DeviceMapTest, ARomReadsItsImageAndIgnoresWrites) {
    load_bytes(ROM, {0xAB, 0xCD});
    EXPECT_EQ(mem_read_word(ROM), 0xABCD);
    mem_write(ROM, 0x00);
    EXPECT_EQ(machine.memory[ROM], 0xAB);
}

TEST_F(DeviceMapTest, OperandBytesInADeviceAreReadThroughIt) {
    load_bytes(COUNTER, {0x40});
    // Only the opcode lies in plain memory; fetching the operand steps the device's byte from 40
    // to 41.
    run_at(COUNTER - 1, {0x86});  // LDA #n with n at $A000
    EXPECT_EQ(machine.a, 0x40);
    EXPECT_EQ(machine.memory[COUNTER], 0x41);
}

TEST_F(DeviceMapTest, StackSequencesReachTheDevice) {
    load_bytes(COUNTER - 2, {0x01, 0x02, 0x03, 0x04});
    machine.s = COUNTER - 2;
    run_at(0x1000, {0x35, 0x16});  // PULS A,B,X: A and B plain, X from the device
    EXPECT_EQ(machine.a, 0x01);
    EXPECT_EQ(machine.b, 0x02);
    EXPECT_EQ(machine.x, 0x0304);
    EXPECT_EQ(machine.memory[COUNTER], 0x04);
    machine.u = COUNTER + 2;
    // The push runs downward from $A002: 34 goes to $A001 and 12 to $A000, kept as their
    // complements CB and ED.
    machine.y = 0x1234;
    run_at(0x1002, {0x36, 0x20});  // PSHU Y: into the device
    EXPECT_EQ(machine.memory[COUNTER], 0xED);
    EXPECT_EQ(machine.memory[COUNTER + 1], 0xCB);
}

TEST_F(DeviceMapTest, CodeRunsFromRomAndCannotChangeIt) {
    run_at(ROM, {0x86, 0x5A, 0xB7, 0x30, 0x01}, 2);  // LDA #$5A; STA $3001
    EXPECT_EQ(machine.a, 0x5A);
    EXPECT_EQ(machine.memory[ROM + 1], 0x5A);
    // Two bytes of LDA and three of STA.
    EXPECT_EQ(machine.pc, ROM + 5);
}

TEST_F(DeviceMapTest, AWatchEndsAtTheLowestDevice) {
    watch_writes(0x2000, 0x2000);
    mem_write(0x2000, 1);
    EXPECT_TRUE(watched_writes.seen);
    unwatch_all_writes();
    mem_write(COUNTER, 0x0F);
    EXPECT_EQ(machine.memory[COUNTER], 0xF0) << "the device still serves its writes";
    // watched_writes is global, so the record is dropped before another test looks at it.
    forget_watched_writes();
}

TEST(DeviceMapClearedTest, AClearedMapIsPlainMemoryEverywhere) {
    FreshMachine fresh;
    clear_memory_map();
    mem_write(0xFF00, 0x41);
    mem_write(0xFFFA, 0xC0);
    // With the map cleared this must not show at $FF08; after the rebuild the same address reads
    // 1.
    machine.key_ready = 1;
    EXPECT_EQ(mem_read(0xFF08), 0x00);
    EXPECT_EQ(machine.memory[0xFFFA], 0xC0);
    EXPECT_EQ(machine.vector_shadow[10], 0x00);
    machine.memory[0x0000] = 0x34;
    // The high byte comes from $FFFF, still 0, and the low byte from $0000, which holds 34.
    EXPECT_EQ(mem_read_word(0xFFFF), 0x0034) << "a word still wraps";
    EXPECT_TRUE(console_record.events.empty());
    map_specified_devices();
    mem_write(0xFFFA, 0xC1);
    EXPECT_EQ(machine.vector_shadow[10], 0xC1);
    EXPECT_EQ(mem_read(0xFF08), 0x01);
}

}  // namespace
