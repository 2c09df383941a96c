#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cpu/instruction_set.h"
#include "cpu/interrupts.h"
#include "session/run_loop.h"
#include "support/cpu_machine.h"
#include "support/instruction_set_scope.h"

namespace {

// A script-like front end: nothing typed, a wait with nothing on the board
// to end it refused. It acknowledges the timer where a handler would, at
// ack_at, since these tests run on the specified map, where no address
// reaches the timer's register.
struct QuietFrontEnd {
    static constexpr bool totals_cycles = true;
    static constexpr bool stops_on_unrecognised = true;
    static constexpr bool limited = true;
    static constexpr uint32_t poll_cycles = 0;

    bool after_instruction() {
        if (timer && machine.pc == ack_at) timer->write(0, 0);
        if (rom && machine.pc == 0x1001) rom->write(0xC123, 0);
        return false;
    }
    bool poll() { return false; }
    SyncEnd after_sync() { return SyncEnd::refused; }
    SyncEnd wait_for_input() {
        ++waits;
        return SyncEnd::refused;
    }

    Timer* timer = nullptr;
    uint16_t ack_at = 0;
    Rom* rom = nullptr;  // written after the first instruction, which ends at $1001
    int waits = 0;
};

class BoardRunTest : public ::testing::Test {
protected:
    BoardRunTest() {
        interrupt_lines = {};
        interrupt_state = {};
        interrupt_state.wired = true;
        machine.vector_shadow[FIRQ_VECTOR - 0xFFF0] = 0x20;  // FIRQ and IRQ at $2000
        machine.vector_shadow[IRQ_VECTOR - 0xFFF0] = 0x20;
        machine.s = 0x8000;
        machine.pc = 0x1000;
    }
    ~BoardRunTest() override {
        interrupt_lines = {};
        interrupt_state = {};
    }
    SessionStop run(uint64_t max) { return run_session<QuietFrontEnd, 0>(front_end, &board, breakpoints, max); }
    // Runs the loop at $1000 to each of twenty FIRQ ticks of a 5000-cycle
    // timer, whose handler at $2000 counts them in $80: each tick is taken
    // at the first boundary after it, less than `within` cycles late.
    void take_twenty_ticks(int32_t within) {
        add_timer(Line::firq, 5000);
        front_end.ack_at = 0x2002;
        load_bytes(0x2000, {0x0C, 0x80, 0x3B});  // INC <$80 (acknowledged after it); RTI
        board.stop_on_line[static_cast<int>(Line::firq)] = true;
        for (int tick = 1; tick <= 20; ++tick) {
            const SessionStop stop = run(0);
            ASSERT_EQ(stop.kind, SessionStop::interrupt) << "tick " << tick;
            // The entry's cycles follow the boundary.
            const int32_t late = machine.total_cycles - FIRQ_ENTRY_CYCLES - tick * 5000;
            EXPECT_GE(late, 0) << "tick " << tick;
            EXPECT_LT(late, within) << "tick " << tick;
        }
    }
    void add_timer(Line line, uint32_t period) {
        board.timer = std::make_unique<Timer>(LineOutput{line, SOURCE_TIMER}, period);
        front_end.timer = board.timer.get();
    }

    FreshMachine fresh;
    InstructionSetScope datasheet{InstructionSet::datasheet};
    Board board;
    BreakpointMap breakpoints;
    QuietFrontEnd front_end;
};

TEST_F(BoardRunTest, APulseEntersOnceAndCountsEveryCycle) {
    load_bytes(0x1000, {0x20, 0xFE});        // BRA *
    load_bytes(0x2000, {0x0C, 0x80, 0x3B});  // INC <$80; RTI
    interrupt_lines.irq = SOURCE_PULSE;
    const SessionStop stop = run(10);
    EXPECT_EQ(stop.kind, SessionStop::limit);
    EXPECT_EQ(stop.executed, 10u);
    EXPECT_EQ(machine.memory[0x80], 1);
    EXPECT_EQ(machine.total_cycles, 19 + 6 + 15 + 8 * 3);
    EXPECT_EQ(machine.s, 0x8000);
}

TEST_F(BoardRunTest, AHeldLineIsTakenRightAfterTheInstructionThatUnmasksIt) {
    machine.cc = CC_I;
    load_bytes(0x1000, {0x1C, 0xEF, 0x20, 0xFE});  // ANDCC #$EF; BRA *
    load_bytes(0x2000, {0x20, 0xFE});              // BRA *
    interrupt_lines.irq = SOURCE_HELD;
    board.stop_on_line[static_cast<int>(Line::irq)] = true;
    const SessionStop stop = run(0);
    EXPECT_EQ(stop.kind, SessionStop::interrupt);
    EXPECT_EQ(stop.line, Line::irq);
    EXPECT_EQ(stop.pc, 0x2000);
    EXPECT_EQ(stop.reader, 0x1002) << "where the program was";
    EXPECT_EQ(stop.executed, 1u);
    EXPECT_EQ(machine.memory[0x7FFE], 0x10);
    EXPECT_EQ(machine.memory[0x7FFF], 0x02);
}

TEST_F(BoardRunTest, TheTimersTicksAreTakenAtTheFirstBoundaryAfterEachPeriod) {
    load_bytes(0x1000, {0x12, 0x20, 0xFD});  // loop NOP; BRA loop (5 cycles)
    // The boundary lies at most one BRA's 3 cycles after the tick.
    take_twenty_ticks(3);
    EXPECT_EQ(machine.memory[0x80], 19) << "the last handler has not run";
}

TEST_F(BoardRunTest, ACountedRunTakesEachTickAtItsOwnBoundaryInLongStraightCode) {
    // loop: 300 NOPs (600 cycles without a transfer of control); LBRA loop
    std::vector<uint8_t> code(303, 0x12);
    code[300] = 0x16, code[301] = 0xFE, code[302] = 0xD1;
    load_bytes(0x1000, code);
    // Within the instruction under way: LBRA's 5 cycles at most.
    take_twenty_ticks(5);
}

TEST_F(BoardRunTest, CwaiPassesTheCyclesToTheTicksAtOnce) {
    add_timer(Line::firq, 1000);
    load_bytes(0x1000, {0x3C, 0xBF});  // CWAI #$BF: F clear
    load_bytes(0x2000, {0x20, 0xFE});
    board.stop_on_line[static_cast<int>(Line::firq)] = true;
    const SessionStop stop = run(0);
    EXPECT_EQ(stop.kind, SessionStop::interrupt);
    EXPECT_EQ(stop.pc, 0x2000);
    EXPECT_EQ(machine.total_cycles, 1000 + ENTRY_AFTER_CWAI_CYCLES);
    EXPECT_EQ(machine.s, 0x8000 - 12);
}

TEST_F(BoardRunTest, AWaitWithTheTimersTickMaskedGoesToTheFrontEnd) {
    add_timer(Line::irq, 1000);
    load_bytes(0x1000, {0x3C, 0xFF});  // CWAI #$FF: I stays set
    machine.cc = CC_I;
    const SessionStop stop = run(0);
    EXPECT_EQ(stop.kind, SessionStop::sync);
    EXPECT_EQ(front_end.waits, 1);
    EXPECT_EQ(machine.total_cycles, 1000) << "time passed to the tick, and no further";
}

TEST_F(BoardRunTest, AWaitThatNothingOnTheBoardEndsGoesToTheFrontEnd) {
    load_bytes(0x1000, {0x13, 0x12});  // SYNC; NOP
    const SessionStop stop = run(0);
    EXPECT_EQ(stop.kind, SessionStop::sync);
    EXPECT_EQ(front_end.waits, 1);
    EXPECT_EQ(stop.pc, 0x1001);
    EXPECT_EQ(interrupt_state.wait, ProcessorWait::sync) << "still waiting";
}

TEST_F(BoardRunTest, SyncWithAMaskedLineGoesOnWithTheNextInstruction) {
    machine.cc = CC_I;
    load_bytes(0x1000, {0x13, 0x12, 0x12});  // SYNC; NOP; NOP
    interrupt_lines.irq = SOURCE_HELD;
    const SessionStop stop = run(2);
    EXPECT_EQ(stop.kind, SessionStop::limit);
    EXPECT_EQ(machine.pc, 0x1002);
    EXPECT_EQ(front_end.waits, 0);
}

TEST_F(BoardRunTest, AWriteIntoRomStopsWhenAskedFor) {
    board.roms.push_back(std::make_unique<Rom>());
    board.stop_on_rom_write = true;
    // No map reaches the ROM here: the front end writes it after the first
    // NOP, standing in for a store there.
    front_end.rom = board.roms[0].get();
    load_bytes(0x1000, {0x12, 0x12, 0x12, 0x20, 0xFE});
    const SessionStop stop = run(0);
    EXPECT_EQ(stop.kind, SessionStop::rom_write);
    EXPECT_EQ(stop.written, 0xC123);
    EXPECT_EQ(stop.pc, 0x1001);
}

}  // namespace
