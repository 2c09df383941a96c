/*
 * Drives an Acia, a Timer and a Rom directly, without running any instruction, and checks what
 * their registers return and which interrupt lines they pull. Tables of Access steps are replayed
 * in order against a device built anew for each case, so the value a step expects depends on the
 * steps before it. After every step the global interrupt_lines is compared too; the ACIA and timer
 * tests clear it so that one case's line does not leak into the next. Bytes the ACIA sends collect
 * in a RecordedDisplay and are compared once, at the end of the case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/devices/acia.h"
#include "cpu/devices/rom.h"
#include "cpu/devices/timer.h"
#include "support/cpu_machine.h"

namespace {

// What the ACIA transmits, kept as text.
class RecordedDisplay : public Display {
public:
    // Cursor and screen calls leave no trace, so only bytes passed to write can change the text a
    // case compares.
    void goto_position(int, int) override {}
    void write(uint8_t ch) override { written += static_cast<char>(ch); }
    void delete_top_line() override {}
    void clear() override {}
    std::string written;
};

// One access to a device at its base or its second register, and what the
// access must give (reads) and leave on the device's line.
struct Access {
    // receive and advance are not register accesses: the first hands the ACIA a byte from outside,
    // the second lets cycles pass for the timer. Neither uses address, which the tables set to 0.
    enum Kind { write, read, peek, receive, advance } kind;
    uint16_t address;
    // Wider than a byte because a timer case advances by up to 350 cycles; writes and received
    // bytes are cast down to uint8_t.
    unsigned value;  // written, received, advanced by; or the byte a read or peek must give
    bool line_after;
};

struct DeviceCase {
    const char* name;
    std::vector<Access> accesses;
    std::string transmitted;  // ACIA cases only
};

// GoogleTest finds this by argument-dependent lookup and prints a parameter by its name instead of
// dumping the struct's bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

using enum Access::Kind;
// $A000 is the control and status register, $A001 the data registers; the
// chip starts held in master reset. Status bits: IRQ 80, TDRE 02, RDRF 01.
// Control: 03 master reset, 15 (divide by 16, 8N1, RTS low), 95 the same with
// the receive interrupt, 35 with the transmit interrupt.
const DeviceCase acia_cases[] = {
    {"held in master reset from the start: status 0, nothing sent",
     {{read, 0xA000, 0x00, false}, {write, 0xA001, 'x', false}}, ""},
    {"out of reset the transmit register is empty", {{write, 0xA000, 0x15, false}, {read, 0xA000, 0x02, false}}, ""},
    {"transmit data goes out at once",
     {{write, 0xA000, 0x03, false}, {write, 0xA000, 0x15, false}, {write, 0xA001, 'O', false},
      {write, 0xA001, 'K', false}, {read, 0xA000, 0x02, false}},
     "OK"},
    {"a received byte sets RDRF; reading data takes it and clears RDRF",
     {{write, 0xA000, 0x15, false}, {receive, 0, 'a', false}, {read, 0xA000, 0x03, false},
      {read, 0xA001, 'a', false}, {read, 0xA000, 0x02, false}},
     ""},
    {"the receive register still holds its byte after the read",
     {{write, 0xA000, 0x15, false}, {receive, 0, 'a', false}, {read, 0xA001, 'a', false},
      {read, 0xA001, 'a', false}},
     ""},
    {"the next byte waits behind the first, none lost",
     {{write, 0xA000, 0x15, false}, {receive, 0, 'a', false}, {receive, 0, 'b', false}, {read, 0xA001, 'a', false},
      {read, 0xA000, 0x03, false}, {read, 0xA001, 'b', false}, {read, 0xA000, 0x02, false}},
     ""},
    {"reading status does not take the byte", {{write, 0xA000, 0x15, false}, {receive, 0, 'q', false},
                                               {read, 0xA000, 0x03, false}, {read, 0xA000, 0x03, false}},
     ""},
    {"peek gives the byte without taking it",
     {{write, 0xA000, 0x15, false}, {receive, 0, 'p', false}, {peek, 0xA001, 'p', false},
      {peek, 0xA000, 0x03, false}, {read, 0xA000, 0x03, false}},
     ""},
    {"receive interrupt: IRQ while RDRF and the enable bit are set",
     {{write, 0xA000, 0x95, false}, {receive, 0, 'z', true}, {read, 0xA000, 0x83, true},
      {read, 0xA001, 'z', false}, {read, 0xA000, 0x02, false}},
     ""},
    {"enabling the receive interrupt with a byte waiting raises the line",
     {{write, 0xA000, 0x15, false}, {receive, 0, 'z', false}, {write, 0xA000, 0x95, true},
      {write, 0xA000, 0x15, false}},
     ""},
    {"transmit interrupt: IRQ while the transmit register is empty",
     {{write, 0xA000, 0x35, true}, {read, 0xA000, 0x82, true}, {write, 0xA000, 0x15, false}}, ""},
    {"transmit control 11 sends a break with the interrupt off", {{write, 0xA000, 0x75, false},
                                                                 {read, 0xA000, 0x02, false}},
     ""},
    {"master reset clears the status and drops the line; queued bytes wait",
     {{write, 0xA000, 0x95, false}, {receive, 0, 'k', true}, {write, 0xA000, 0x03, false},
      {read, 0xA000, 0x00, false}, {write, 0xA000, 0x95, true}, {read, 0xA001, 'k', false}},
     ""},
    {"a read of data in master reset takes nothing",
     {{receive, 0, 'k', false}, {read, 0xA001, 'k', false}, {write, 0xA000, 0x15, false},
      {read, 0xA000, 0x03, false}},
     ""},
    {"mirrored through the region by the lowest bit",
     {{write, 0xBFFE, 0x15, false}, {write, 0xA003, '!', false}, {receive, 0, 'm', false},
      {read, 0xB000, 0x03, false}, {read, 0xBFFF, 'm', false}},
     "!"},
};

class AciaTest : public ::testing::TestWithParam<DeviceCase> {
protected:
    // interrupt_lines outlives the Acia, so it is cleared before the case, against a line left by
    // an earlier test, and again after it.
    AciaTest() { interrupt_lines = {}; }
    ~AciaTest() override { interrupt_lines = {}; }
};

TEST_P(AciaTest, RegistersBehaveAsTheChips) {
    const DeviceCase& c = GetParam();
    RecordedDisplay display;
    Acia acia(display, {Line::irq, SOURCE_ACIA});
    for (std::size_t i = 0; i < c.accesses.size(); ++i) {
        const Access& a = c.accesses[i];
        const std::string where = std::string(c.name) + ", access " + std::to_string(i + 1);
        switch (a.kind) {
            case write: acia.write(a.address, static_cast<uint8_t>(a.value)); break;
            // EXPECT_EQ evaluates its arguments once, which matters here: reading the data
            // register takes the received byte, so a second read could already give the next one.
            case read: EXPECT_EQ(acia.read(a.address), a.value) << where; break;
            case peek: EXPECT_EQ(acia.peek(a.address), a.value) << where; break;
            case receive: acia.receive(static_cast<uint8_t>(a.value)); break;
            // No ACIA case advances time; the label only completes the switch over the kinds.
            case advance: break;
        }
        // Equality and not a bit test, so an expected true also demands that no other source holds
        // the line.
        EXPECT_EQ(interrupt_lines.irq == SOURCE_ACIA, a.line_after) << where;
    }
    // Comparing the whole text also catches bytes that should not have gone out, such as the x
    // written during master reset.
    EXPECT_EQ(display.written, c.transmitted) << c.name;
}

// Makes a separate test of each table entry, so a failure in one does not stop the others.
INSTANTIATE_TEST_SUITE_P(Registers, AciaTest, ::testing::ValuesIn(acia_cases));

// A timer of period 100 at $A800. Status bit 7: a tick waits.
const DeviceCase timer_cases[] = {
    {"no tick before the period", {{read, 0xA800, 0x00, false}, {advance, 0, 99, false}, {read, 0xA800, 0x00, false}},
     ""},
    {"a tick at the period pulls the line", {{advance, 0, 100, true}, {read, 0xA800, 0x80, true}}, ""},
    {"reading does not acknowledge", {{advance, 0, 100, true}, {read, 0xA800, 0x80, true}, {peek, 0xA800, 0x80, true}},
     ""},
    {"any write acknowledges", {{advance, 0, 150, true}, {write, 0xA800, 0x00, false}, {read, 0xA800, 0x00, false}},
     ""},
    {"the period runs on from the tick, not from the acknowledge",
     {{advance, 0, 150, true}, {write, 0xA800, 0x00, false}, {advance, 0, 49, false}, {advance, 0, 1, true}}, ""},
    {"ticks missed while waiting are one tick",
     {{advance, 0, 350, true}, {write, 0xA800, 0x00, false}, {advance, 0, 49, false}, {advance, 0, 1, true}}, ""},
};

class TimerTest : public ::testing::TestWithParam<DeviceCase> {
protected:
    TimerTest() { interrupt_lines = {}; }
    ~TimerTest() override { interrupt_lines = {}; }
};

TEST_P(TimerTest, TicksEveryPeriodUntilAcknowledged) {
    const DeviceCase& c = GetParam();
    // A period of 100 keeps the sums in the table short. In the 350-cycle case the ticks at 100,
    // 200 and 300 merge into one; after the acknowledge, 49 cycles reach 399 with the line
    // released, and one more gives the tick at 400.
    Timer timer({Line::firq, SOURCE_TIMER}, 100);
    for (std::size_t i = 0; i < c.accesses.size(); ++i) {
        const Access& a = c.accesses[i];
        const std::string where = std::string(c.name) + ", access " + std::to_string(i + 1);
        switch (a.kind) {
            case write: timer.write(a.address, static_cast<uint8_t>(a.value)); break;
            case read: EXPECT_EQ(timer.read(a.address), a.value) << where; break;
            case peek: EXPECT_EQ(timer.peek(a.address), a.value) << where; break;
            case advance: timer.advance(a.value); break;
            case receive: break;
        }
        EXPECT_EQ(interrupt_lines.firq == SOURCE_TIMER, a.line_after) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Registers, TimerTest, ::testing::ValuesIn(timer_cases));

// A plain TEST, which derives from ::testing::Test and not from the fixture of the same name. The
// fixture's clearing of interrupt_lines does not run here, so the test does it by hand.
TEST(TimerTest, CountsTheCyclesToItsNextTick) {
    Timer timer({Line::irq, SOURCE_TIMER}, 30720);
    timer.advance(30000);
    EXPECT_EQ(timer.cycles_to_tick(), 720u);
    // 720 of these 1000 cycles reach the tick and 280 go into the next period, leaving 30720 - 280
    // = 30440. The tick also pulls the IRQ line, hence the clearing at the end.
    timer.advance(1000);
    EXPECT_EQ(timer.cycles_to_tick(), 30440u);
    interrupt_lines = {};
}

TEST(TimerTest, AnNmiTimerMakesOneEdgePerAcknowledgedTick) {
    interrupt_lines = {};
    Timer timer({Line::nmi, SOURCE_TIMER}, 10);
    timer.advance(10);
    EXPECT_TRUE(interrupt_lines.nmi);
    // Drops the request as if it had been taken, so that the next check sees only a new edge. The
    // timer itself is still unacknowledged, and its tick at 20 cycles must not set the flag again.
    interrupt_lines.nmi = false;
    timer.advance(10);
    EXPECT_FALSE(interrupt_lines.nmi) << "not acknowledged: the line is still down";
    // A write of any value acknowledges, so the tick at 30 cycles makes an edge again.
    timer.write(0, 0);
    timer.advance(10);
    EXPECT_TRUE(interrupt_lines.nmi);
    interrupt_lines = {};
}

TEST(RomTest, ReadsTheImageIgnoresAndCountsWrites) {
    FreshMachine fresh;
    // The memory behind the Rom, kept at hand to check that writes leave it unchanged.
    uint8_t* image = machine.memory;
    image[0xC000] = 0x7E;
    Rom rom;
    EXPECT_TRUE(rom.reads_plain_memory());
    EXPECT_EQ(rom.read(0xC000), 0x7E);
    EXPECT_EQ(rom.peek(0xC000), 0x7E);
    // Two writes to different addresses, so that last_written can tell the latest from the first.
    // Both are counted although neither changes the image.
    rom.write(0xC000, 0x12);
    rom.write(0xD123, 0x34);
    EXPECT_EQ(image[0xC000], 0x7E);
    EXPECT_EQ(image[0xD123], 0x00);
    EXPECT_EQ(rom.writes(), 2u);
    EXPECT_EQ(rom.last_written(), 0xD123);
}

}  // namespace
