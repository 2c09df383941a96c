#include <gtest/gtest.h>

#include "exec/run_loop.h"
#include "exec/stop_keys.h"
#include "exec_fixture.h"

namespace {

using RunLoopTest = ExecTest;

// 1000 loop: INC $2000   counts the passes
// 1003       BRA loop
const std::vector<uint8_t> counting_loop = {0x7C, 0x20, 0x00, 0x20, 0xFB};

TEST_F(RunLoopTest, StopsBeforeABreakpointAndOnlyAfterLeavingTheStartOne) {
    struct Case {
        const char* name;
        std::vector<uint16_t> table;
        int count;  // entries that are in use; the rest are stale
        uint16_t stop_pc;
        int passes;
    };
    const Case cases[] = {
        {"breakpoint at the second instruction", {0x1003}, 1, 0x1003, 1},
        {"start address is a breakpoint: runs it first", {0x1000}, 1, 0x1000, 1},
        {"the earlier of two in the loop", {0x5000, 0x1003, 0x1000}, 3, 0x1003, 1},
        {"a freed entry is no breakpoint", {0x1000, 0x1003}, 1, 0x1000, 1},
        {"duplicates stop once", {0x1000, 0x1000}, 2, 0x1000, 1},
    };
    for (const Case& c : cases) {
        reset();
        place(0x1000, counting_loop);
        machine.pc = 0x1000;
        machine.total_cycles = 1234;
        set_breakpoints(c.table);
        breakpoint_table.count = c.count;
        EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::breakpoint) << c.name;
        EXPECT_EQ(machine.pc, c.stop_pc) << c.name;
        EXPECT_EQ(image[0x2000], c.passes) << c.name;
        EXPECT_EQ(machine.total_cycles, 1234) << c.name << ": a run counts no cycles";
    }
}

TEST_F(RunLoopTest, EscStopsAnEndlessLoopWithoutReachingThe6809) {
    place(0x1000, {0x20, 0xFE});  // 1000 BRA *
    machine.pc = 0x1000;
    machine.key_latch = 'q';  // typed in Step mode, not yet read by the 6809
    machine.key_ready = 1;
    type({27});
    EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::escape);
    EXPECT_EQ(machine.pc, 0x1000);
    EXPECT_EQ(machine.key_latch, 27);
    EXPECT_EQ(machine.key_ready, 1);
}

TEST_F(RunLoopTest, CtrlCStopsAnEndlessLoopAndLeavesTheKeyboardAlone) {
    place(0x1000, {0x20, 0xFE});  // 1000 BRA *
    machine.pc = 0x1000;
    machine.key_latch = 'q';
    machine.key_ready = 1;
    type({INTERRUPT_KEY});
    EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::escape);
    EXPECT_EQ(machine.pc, 0x1000);
    EXPECT_EQ(machine.key_latch, 'q') << "Ctrl-C never reaches the 6809";
    EXPECT_EQ(machine.key_ready, 1);
}

// A typed character whose code is 3 (the heart) is a key like any other.
TEST_F(RunLoopTest, TheCodeOfCtrlCFromACharacterReachesThe6809AndTheRunGoesOn) {
    place(0x1000, {
                      0x13,              // 1000 SYNC
                      0xB6, 0xFF, 0x09,  // 1001 LDA $FF09
                      0xB7, 0x20, 0x00,  // 1004 STA $2000
                      0x20, 0xFE,        // 1007 BRA *
                  });
    machine.pc = 0x1000;
    set_breakpoints({0x1007});
    type({3});
    EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::breakpoint);
    EXPECT_EQ(image[0x2000], 3);
}

TEST_F(RunLoopTest, AKeyThatEndsASyncIsLatchedBeforeTheNextInstruction) {
    place(0x1000, {
                      0x13,              // 1000 SYNC
                      0xB6, 0xFF, 0x09,  // 1001 LDA $FF09
                      0xB7, 0x20, 0x00,  // 1004 STA $2000
                      0x20, 0xFE,        // 1007 BRA *
                  });
    machine.pc = 0x1000;
    set_breakpoints({0x1007});
    type({'k'});
    EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::breakpoint);
    EXPECT_EQ(events_named("keyboard_wait"), 1);
    EXPECT_EQ(image[0x2000], 'k');
    EXPECT_EQ(machine.key_ready, 0) << "the 6809 took the key";
}

// Step and Trace execute a SYNC through the same wait as Run.
TEST_F(RunLoopTest, AScreenSyncWaitsForAKeyAndLeavesIt) {
    place(0x1000, {0x13});  // 1000 SYNC
    type({'a'});
    machine.pc = 0x1000;
    ASSERT_EQ(execute_screen_instruction(), 1);
    EXPECT_EQ(console_record.events, (std::vector<std::string>{"keyboard_wait"}));
    EXPECT_EQ(console_record.keys.size(), 1u);
    EXPECT_EQ(machine.pc, 0x1001);
    EXPECT_EQ(machine.instruction_cycles, 4);
    EXPECT_EQ(machine.key_ready, 0);
}

// Stores five keys at $3000 as they come, then stops on its BRA *.
const std::vector<uint8_t> five_key_reader = {
    0x8E, 0x30, 0x00,  // 1000       LDX #$3000
    0xB6, 0xFF, 0x08,  // 1003 wait: LDA $FF08
    0x27, 0xFB,        // 1006       BEQ wait
    0xB6, 0xFF, 0x09,  // 1008       LDA $FF09
    0xA7, 0x80,        // 100B       STA ,X+
    0x8C, 0x30, 0x05,  // 100D       CMPX #$3005
    0x26, 0xF1,        // 1010       BNE wait
    0x20, 0xFE,        // 1012       BRA *
};

TEST_F(RunLoopTest, KeysReachThe6809InTypedOrder) {
    struct Case {
        const char* name;
        std::vector<uint16_t> typed;
        std::string stored;
    };
    const Case cases[] = {
        {"characters", {'h', 'e', 'l', 'l', 'o'}, "hello"},
        // Only the full key value stops a run; a decoded key whose low byte
        // is Esc's reaches the 6809 as that byte.
        {"a decoded key with Esc's low byte", {0x100 | ESCAPE_KEY, 'e', 'l', 'l', 'o'}, "\x1B" "ello"},
    };
    for (const Case& c : cases) {
        reset();
        place(0x1000, five_key_reader);
        machine.pc = 0x1000;
        set_breakpoints({0x1012});
        type(c.typed);
        EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::breakpoint) << c.name;
        EXPECT_EQ(std::string(image.begin() + 0x3000, image.begin() + 0x3005), c.stored) << c.name;
    }
}

}  // namespace
