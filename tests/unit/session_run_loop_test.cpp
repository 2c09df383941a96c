// The screen's Run and the script's run are one loop: the same program with
// the same breakpoints and the same keys stops in the same place with the
// same machine, whether the keys are typed on the (recording) terminal or
// queued by a script. Only the cycle total differs: Run counts none.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "exec/run_loop.h"
#include "exec_fixture.h"

namespace {

using SessionRunTest = ExecTest;

struct FrontEndCase {
    const char* name;
    std::vector<uint8_t> program;  // at $1000, run from there
    std::vector<uint16_t> breakpoints;
    std::vector<uint8_t> keys;
    uint16_t stop_pc;
};

const FrontEndCase front_end_cases[] = {
    {"a loop stopped at its second instruction",
     {0x7C, 0x20, 0x00,  // 1000 loop: INC $2000
      0x20, 0xFB},       // 1003       BRA loop
     {0x1003}, {}, 0x1003},
    {"a start on a breakpoint runs it first",
     {0x7C, 0x20, 0x00,  // 1000 loop: INC $2000
      0x20, 0xFB},       // 1003       BRA loop
     {0x1000}, {}, 0x1000},
    {"the first reached of a table with a duplicate",
     {0x86, 0x05,        // 1000       LDA #5
      0x4A,              // 1002 loop: DECA
      0x26, 0xFD,        // 1003       BNE loop
      0x97, 0x40,        // 1005       STA <$40
      0x20, 0xFE},       // 1007       BRA *
     {0x5000, 0x1007, 0x1007, 0x1005}, {}, 0x1005},
    {"keys read after SYNC into memory",
     {0x8E, 0x30, 0x00,  // 1000      LDX #$3000
      0x13,              // 1003 next: SYNC
      0xB6, 0xFF, 0x09,  // 1004      LDA $FF09
      0xA7, 0x80,        // 1007      STA ,X+
      0x8C, 0x30, 0x03,  // 1009      CMPX #$3003
      0x26, 0xF5,        // 100C      BNE next
      0x20, 0xFE},       // 100E      BRA *
     {0x100E}, {'a', 'b', 'c'}, 0x100E},
};

std::string registers(const MachineState& m) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "CC=%02X A=%02X B=%02X DP=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X latch=%02X ready=%d", m.cc,
                  m.a, m.b, m.dp, m.x, m.y, m.u, m.s, m.pc, m.key_latch, m.key_ready);
    return text;
}

TEST_F(SessionRunTest, ScreenAndScriptStopAlikeWithTheSameMachine) {
    for (const FrontEndCase& c : front_end_cases) {
        reset();
        place(0x1000, c.program);
        machine.pc = 0x1000;
        machine.total_cycles = 77;
        set_breakpoints(c.breakpoints);
        type(std::vector<uint16_t>(c.keys.begin(), c.keys.end()));
        ASSERT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::breakpoint) << c.name;
        const MachineState screen = machine;
        const std::vector<uint8_t> screen_image = image;
        EXPECT_EQ(screen.total_cycles, 77) << c.name;

        reset();
        place(0x1000, c.program);
        machine.pc = 0x1000;
        machine.total_cycles = 77;
        auto script = std::make_unique<BatchMachine>();
        for (uint16_t address : c.breakpoints)
            if (!script->breakpoints.contains(address)) script->breakpoints.add(address);
        queue_keys(*script, c.keys);
        const BatchStop stop = batch_run(*script, 0);
        EXPECT_EQ(stop.kind, BatchStop::breakpoint) << c.name;
        EXPECT_EQ(stop.pc, c.stop_pc) << c.name;
        EXPECT_EQ(screen.pc, c.stop_pc) << c.name;
        EXPECT_EQ(registers(machine), registers(screen)) << c.name;
        EXPECT_TRUE(image == screen_image) << c.name << ": memory differs";
    }
}

}  // namespace
