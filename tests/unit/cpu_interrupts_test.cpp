/*
 * Checks how the processor enters an interrupt, waits for one and returns from it. A test sets the
 * lines, the mask bits in cc and the waiting state, calls take_interrupt as would happen between
 * two instructions, and then looks at the registers, the stacked bytes and the cycles. The
 * machine, the lines and the interrupt state are globals, so the fixture puts them into a known
 * state before each test and quiets the lines after it. The last test drives the lines alone,
 * without the processor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cpu/execute.h"
#include "cpu/instruction_set.h"
#include "cpu/interrupts.h"
#include "support/cpu_machine.h"
#include "support/instruction_set_scope.h"

namespace {

// Every test starts from quiet lines and a running processor, with the
// vectors FIRQ $F100, IRQ $F200, NMI $F300, reset $C000.
class InterruptsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the vectors are written into the fresh
    // machine and are not wiped by it.
    InterruptsTest() {
        interrupt_lines = {};
        interrupt_state = {};
        // Lets CWAI stack and wait; where no line is wired it stays on its own address instead, as
        // a test below shows.
        interrupt_state.wired = true;
        put_vector(FIRQ_VECTOR, 0xF100);
        put_vector(IRQ_VECTOR, 0xF200);
        put_vector(NMI_VECTOR, 0xF300);
        put_vector(RESET_VECTOR, 0xC000);
    }
    // Quiets the globals, which outlive the fixture, so that a pending line does not reach the
    // next test.
    ~InterruptsTest() override {
        interrupt_lines = {};
        interrupt_state = {};
    }
    // Stores a vector high byte first in the shadow of $FFF0 and up. For $FFFE and $C000 it writes
    // $C0 at index 14 and $00 at index 15. An address below $FFF0 would give a negative index.
    static void put_vector(uint16_t at, uint16_t to) {
        machine.vector_shadow[at - 0xFFF0] = static_cast<uint8_t>(to >> 8);
        machine.vector_shadow[at - 0xFFF0 + 1] = static_cast<uint8_t>(to);
    }
    FreshMachine fresh;
    InstructionSetScope datasheet{InstructionSet::datasheet};
};

// The state before every entry case: a $11, b $22, dp $33, x $4445, y $5556,
// u $6667, pc $1234, with s and cc from the case.
struct EntryCase {
    const char* name;
    // One bit for each source that holds the line; zero means released.
    uint8_t irq, firq;
    // A latched edge, not a level, hence a plain flag.
    bool nmi;
    ProcessorWait wait;
    uint16_t cc, s;
    // Empty when no entry is made, whether because of a mask or because no line is active.
    std::optional<Line> taken;
    uint16_t cc_after, s_after, pc_after;
    int cycles;  // instruction_cycles after, when an entry is taken
    // Left empty when nothing is pushed, which includes entries after CWAI, where the frame is
    // already on the stack.
    MemoryBytes stacked;
    // SYNC ends even on a masked line, while CWAI goes on waiting until an entry is made.
    ProcessorWait wait_after;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// The whole frame at $7FF4: CC (as stacked), A, B, DP, X, Y, U, PC.
MemoryBytes entire_frame(uint8_t stacked_cc) {
    // Four single bytes and four words make twelve, from $8000 down to $7FF4, each word with its
    // high byte at the lower address. S itself is not in the frame. The addresses hold only for
    // cases that start with s at $8000.
    return {{0x7FF4, stacked_cc}, {0x7FF5, 0x11}, {0x7FF6, 0x22}, {0x7FF7, 0x33}, {0x7FF8, 0x44}, {0x7FF9, 0x45},
            {0x7FFA, 0x55},       {0x7FFB, 0x56}, {0x7FFC, 0x66}, {0x7FFD, 0x67}, {0x7FFE, 0x12}, {0x7FFF, 0x34}};
}

using enum ProcessorWait;
constexpr uint8_t ON = SOURCE_HELD;

// Flags E80 F40 H20 I10 N08 Z04 V02 C01.
const EntryCase entry_cases[] = {
    {"IRQ: E set, entire state stacked, then I set; 19 cycles", ON, 0, false, none, 0x0F, 0x8000, Line::irq,
     0x9F, 0x7FF4, 0xF200, 19, entire_frame(0x8F), none},
    {"IRQ masked by I: nothing taken", ON, 0, false, none, 0x10, 0x8000, std::nullopt, 0x10, 0x8000, 0x1234, 0, {},
     none},
    {"IRQ not masked by F", ON, 0, false, none, 0x40, 0x8000, Line::irq, 0xD0, 0x7FF4, 0xF200, 19, entire_frame(0xC0),
     none},
    {"FIRQ: E clear, pc and CC stacked, then F and I set; 10 cycles", 0, ON, false, none, 0x85, 0x8000, Line::firq,
     0x55, 0x7FFD, 0xF100, 10, {{0x7FFD, 0x05}, {0x7FFE, 0x12}, {0x7FFF, 0x34}}, none},
    {"FIRQ masked by F: nothing taken", 0, ON, false, none, 0x40, 0x8000, std::nullopt, 0x40, 0x8000, 0x1234, 0, {},
     none},
    {"FIRQ not masked by I", 0, ON, false, none, 0x10, 0x8000, Line::firq, 0x50, 0x7FFD, 0xF100, 10,
     {{0x7FFD, 0x10}, {0x7FFE, 0x12}, {0x7FFF, 0x34}}, none},
    {"NMI through both masks: E set, entire state, then F and I; 19 cycles", 0, 0, true, none, 0x50, 0x8000,
     Line::nmi, 0xD0, 0x7FF4, 0xF300, 19, entire_frame(0xD0), none},
    {"NMI before FIRQ and IRQ", ON, ON, true, none, 0x00, 0x8000, Line::nmi, 0xD0, 0x7FF4, 0xF300, 19,
     entire_frame(0x80), none},
    {"FIRQ before IRQ", ON, ON, false, none, 0x00, 0x8000, Line::firq, 0x50, 0x7FFD, 0xF100, 10,
     {{0x7FFD, 0x00}, {0x7FFE, 0x12}, {0x7FFF, 0x34}}, none},
    {"IRQ when FIRQ is masked", ON, ON, false, none, 0x40, 0x8000, Line::irq, 0xD0, 0x7FF4, 0xF200, 19,
     entire_frame(0xC0), none},
    {"IRQ after CWAI: nothing more stacked, I set; 7 cycles", ON, 0, false, cwai, 0x80, 0x7FF4, Line::irq, 0x90,
     0x7FF4, 0xF200, 7, {}, none},
    {"FIRQ after CWAI: the entire state stays stacked, F and I set; 7 cycles", 0, ON, false, cwai, 0x80, 0x7FF4,
     Line::firq, 0xD0, 0x7FF4, 0xF100, 7, {}, none},
    {"NMI after CWAI", 0, 0, true, cwai, 0x90, 0x7FF4, Line::nmi, 0xD0, 0x7FF4, 0xF300, 7, {}, none},
    {"CWAI with the line masked keeps waiting", ON, 0, false, cwai, 0x90, 0x7FF4, std::nullopt, 0x90, 0x7FF4, 0x1234,
     0, {}, cwai},
    {"CWAI with no line keeps waiting", 0, 0, false, cwai, 0x80, 0x7FF4, std::nullopt, 0x80, 0x7FF4, 0x1234, 0, {},
     cwai},
    {"SYNC with a masked line goes on with the next instruction", ON, 0, false, sync, 0x10, 0x8000, std::nullopt,
     0x10, 0x8000, 0x1234, 0, {}, none},
    {"SYNC with an unmasked line takes it", ON, 0, false, sync, 0x00, 0x8000, Line::irq, 0x90, 0x7FF4, 0xF200, 19,
     entire_frame(0x80), none},
    {"SYNC with no line keeps waiting", 0, 0, false, sync, 0x00, 0x8000, std::nullopt, 0x00, 0x8000, 0x1234, 0, {},
     sync},
};

// Takes the parameter through the interface class, because InterruptsTest already derives from
// Test and TestWithParam would bring in a second one.
class EntryTest : public InterruptsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, TakesTheLineTheMasksAllow) {
    const EntryCase& c = GetParam();
    set_registers({c.cc, 0x11, 0x22, 0x33, 0x4445, 0x5556, 0x6667, c.s});
    machine.pc = 0x1234;
    // An entry that is not taken must leave this at 0, so a count from earlier work must not
    // remain.
    machine.instruction_cycles = 0;
    interrupt_lines.irq = c.irq;
    interrupt_lines.firq = c.firq;
    interrupt_lines.nmi = c.nmi;
    interrupt_state.wait = c.wait;
    const std::optional<Line> taken = take_interrupt();
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_EQ(machine.cc, c.cc_after) << c.name;
    EXPECT_EQ(machine.s, c.s_after) << c.name;
    EXPECT_EQ(machine.pc, c.pc_after) << c.name;
    EXPECT_EQ(machine.instruction_cycles, c.cycles) << c.name;
    EXPECT_EQ(interrupt_state.wait, c.wait_after) << c.name;
    for (const auto& [address, value] : c.stacked)
        EXPECT_EQ(machine.memory[address], value) << c.name << " at $" << std::hex << address;
    // The entry has to use up the edge, or the same NMI would be entered again at the next call.
    if (c.taken == Line::nmi) {
        EXPECT_FALSE(interrupt_lines.nmi) << c.name << ": the edge is taken";
    }
    // Holds for every case: an entry stacks A at most and does not change it.
    EXPECT_EQ(current_registers().a, 0x11) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Lines, EntryTest, ::testing::ValuesIn(entry_cases));

// Each entry and its RTI: the handler's RTI by the stacked E restores every
// register, in 15 cycles for a whole frame and 6 for FIRQ's.
struct ReturnCase {
    const char* name;
    Line line;
    // Follows from the stacked E: set, RTI pulls all twelve bytes; clear, only CC and pc.
    int rti_cycles;
};

class ReturnTest : public InterruptsTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, RtiRestoresTheStateTheEntryStacked) {
    const ReturnCase& c = GetParam();
    const Registers before{0x05, 0x11, 0x22, 0x33, 0x4445, 0x5556, 0x6667, 0x8000};
    set_registers(before);
    machine.pc = 0x1234;
    // An NMI edge is kept back until the processor is armed, so the NMI case needs this.
    interrupt_state.nmi_armed = true;
    interrupt_lines.irq = c.line == Line::irq ? ON : 0;
    interrupt_lines.firq = c.line == Line::firq ? ON : 0;
    interrupt_lines.nmi = c.line == Line::nmi;
    ASSERT_EQ(take_interrupt(), c.line) << c.name;
    // The handler changes registers, then returns.
    load_bytes(machine.pc, {0x86, 0x99, 0x3B});  // LDA #$99; RTI
    // The line is still held here. Only execute_instruction is called, so nothing is entered again
    // once RTI brings back the open masks.
    ASSERT_EQ(execute_instruction(), 1);
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.instruction_cycles, c.rti_cycles) << c.name;
    EXPECT_EQ(machine.pc, 0x1234) << c.name;
    // FIRQ stacks neither A nor E; the others come back with E set.
    Registers expected = before;
    // From cc $05, IRQ and NMI stack $85 and RTI brings that back. FIRQ stacks $05 without A, so
    // the handler's $99 stays in A.
    if (c.line == Line::firq)
        expected.a = 0x99;
    else
        expected.cc |= 0x80;
    EXPECT_EQ(current_registers(), expected) << c.name << ": " << describe(current_registers());
}

const ReturnCase return_cases[] = {
    {"IRQ", Line::irq, 15},
    {"FIRQ", Line::firq, 6},
    {"NMI", Line::nmi, 15},
};

// Uses the case names as test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ReturnTest, ::testing::ValuesIn(return_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// cc goes from $AF to $50, so reset replaces the whole register and does more than add F and I. A
// waiting state and a latched NMI are dropped too.
TEST_F(InterruptsTest, ResetSetsIAndFClearsDpAndLoadsPcFromFffe) {
    set_registers({0xAF, 0x11, 0x22, 0x33, 0x4445, 0x5556, 0x6667, 0x7777});
    interrupt_state.wait = ProcessorWait::cwai;
    interrupt_lines.nmi = true;
    reset_processor();
    EXPECT_EQ(current_registers(), (Registers{0x50, 0x11, 0x22, 0x00, 0x4445, 0x5556, 0x6667, 0x7777}))
        << describe(current_registers());
    EXPECT_EQ(machine.pc, 0xC000);
    EXPECT_EQ(interrupt_state.wait, ProcessorWait::none);
    EXPECT_FALSE(interrupt_lines.nmi);
}

TEST_F(InterruptsTest, NmiWaitsAfterResetUntilSIsLoaded) {
    machine.s = 0;
    reset_processor();
    // With both masks open, only the missing load of S can be holding the NMI back.
    machine.cc = 0;
    interrupt_lines.nmi = true;
    EXPECT_EQ(take_interrupt(), std::nullopt);
    EXPECT_TRUE(interrupt_lines.nmi) << "the edge is kept";
    // Placed where the reset vector sent pc, so it is the next instruction to run.
    load_bytes(0xC000, {0x10, 0xCE, 0x80, 0x00});  // LDS #$8000
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(take_interrupt(), Line::nmi);
    EXPECT_EQ(machine.pc, 0xF300);
}

// $5F AND $EF is $4F, which opens I, and E makes it $CF. The code sits at $1232 so that the
// stacked pc, just past the two bytes, is the $1234 that entire_frame expects.
TEST_F(InterruptsTest, CwaiAndsCcSetsEStacksTheEntireStateAndWaits) {
    set_registers({0x5F, 0x11, 0x22, 0x33, 0x4445, 0x5556, 0x6667, 0x8000});
    machine.pc = 0x1232;
    load_bytes(0x1232, {0x3C, 0xEF});  // CWAI #$EF
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.instruction_cycles, 20);
    EXPECT_EQ(machine.cc, 0xCF);
    EXPECT_EQ(machine.s, 0x7FF4);
    EXPECT_EQ(machine.pc, 0x1234);
    EXPECT_EQ(interrupt_state.wait, ProcessorWait::cwai);
    for (const auto& [address, value] : entire_frame(0xCF))
        EXPECT_EQ(machine.memory[address], value) << "at $" << std::hex << address;
}

// The instruction counts as recognised but moves neither pc nor s, so it runs again from the same
// address without pushing a further frame.
TEST_F(InterruptsTest, CwaiStaysPutWhereNoLineIsWired) {
    interrupt_state.wired = false;
    load_bytes(0x1000, {0x3C, 0xEF});
    machine.pc = 0x1000;
    machine.s = 0x8000;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0x1000);
    EXPECT_EQ(machine.s, 0x8000);
    EXPECT_EQ(interrupt_state.wait, ProcessorWait::none);
}

// Runs without the fixture, so it clears the lines itself at both ends.
TEST(InterruptLinesTest, LevelSourcesHoldTheirOwnBitAndNmiTakesAnEdge) {
    interrupt_lines = {};
    LineOutput acia{Line::irq, SOURCE_ACIA}, timer{Line::irq, SOURCE_TIMER}, nmi{Line::nmi, SOURCE_TIMER};
    acia.drive(true);
    timer.drive(true);
    acia.drive(false);
    // The release by one source takes away only its own bit; the line stays held by the other.
    EXPECT_EQ(interrupt_lines.irq, SOURCE_TIMER);
    timer.drive(false);
    EXPECT_FALSE(interrupt_lines.any());
    nmi.drive(true);
    EXPECT_TRUE(interrupt_lines.nmi);
    // Stands in for the entry that would use up the edge, while the output is still driven.
    interrupt_lines.nmi = false;
    nmi.drive(true);
    EXPECT_FALSE(interrupt_lines.nmi) << "a line held down makes no second edge";
    nmi.drive(false);
    nmi.drive(true);
    EXPECT_TRUE(interrupt_lines.nmi);
    interrupt_lines = {};
}

}  // namespace
