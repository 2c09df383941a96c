/*
 * Checks how a machine description is found by name or parsed from text, and how bad input is
 * refused. Good descriptions are compared field by field. Malformed texts go through a table of
 * cases that one parameterized test runs row by row, expecting a MachineFileError whose message
 * locates the fault. The last tests hand find_machine paths that it must reject, among them a pipe
 * and a device.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "machines/machine_description.h"

namespace {

TEST(MachineFileTest, TheSpecifiedMachineIsTodaysMap) {
    const MachineDescription m = find_machine("specified");
    EXPECT_TRUE(m.is_specified());
    // An ASSERT, since the lines below index ram[0], which an empty list would not have.
    ASSERT_EQ(m.ram.size(), 1u);
    EXPECT_EQ(m.ram[0].first, 0x0000);
    EXPECT_EQ(m.ram[0].last, 0xFFFF);
    EXPECT_TRUE(m.rom.empty());
    EXPECT_EQ(m.io_page, 0xFF00);
    EXPECT_TRUE(m.vector_shadow);
    EXPECT_FALSE(m.acia);
    EXPECT_FALSE(m.timer);
}

TEST(MachineFileTest, TheSbcHasRamAnAciaAndRom) {
    const MachineDescription m = find_machine("sbc");
    EXPECT_FALSE(m.is_specified());
    EXPECT_EQ(m.name, "sbc");
    EXPECT_EQ(m.clock_hz, 1843200u);
    ASSERT_EQ(m.ram.size(), 1u);
    EXPECT_EQ(m.ram[0].last, 0x7FFF);
    ASSERT_EQ(m.rom.size(), 1u);
    EXPECT_EQ(m.rom[0].first, 0xC000);
    EXPECT_EQ(m.rom[0].last, 0xFFFF);
    EXPECT_FALSE(m.io_page);
    EXPECT_FALSE(m.vector_shadow);
    ASSERT_TRUE(m.acia);
    EXPECT_EQ(m.acia->address, 0xA000);
    EXPECT_EQ(m.acia->size, 0x2000u);
    EXPECT_EQ(m.acia->line, Line::irq);
}

TEST(MachineFileTest, ATimerAtARateGetsItsPeriodFromTheClock) {
    // The text gives no name, so the name comes from the path: boards/tick.toml yields tick. Load
    // files are resolved against the same path's directory. The period is clock over rate: 1843200
    // / 60 = 30720 cycles.
    const MachineDescription m = parse_machine_text(
        "clock_hz = 1843200\n[timer]\naddress = 0x8000\nline = \"firq\"\nrate_hz = 60\n"
        "[[load]]\nfile = \"rom.hex\"\n[[load]]\nfile = \"data.bin\"\naddress = 0x1000\n",
        "boards/tick.toml");
    EXPECT_EQ(m.name, "tick");
    ASSERT_TRUE(m.timer);
    EXPECT_EQ(m.timer->period_cycles, 30720u);
    EXPECT_EQ(m.timer->line, Line::firq);
    ASSERT_EQ(m.loads.size(), 2u);
    EXPECT_EQ(m.loads[0].file, "boards/rom.hex");
    EXPECT_FALSE(m.loads[0].address);
    EXPECT_EQ(m.loads[1].address, 0x1000);
}

struct BadFile {
    const char* name;
    const char* text;
    // Matched as a prefix, so the syntax error row can pin the line and leave the parser's wording
    // open.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

const BadFile bad_files[] = {
    {"no clock", "name = \"x\"\n", "b.toml:1: clock_hz: missing"},
    {"a syntax error", "clock_hz = 1\n[ram\n", "b.toml:2: "},
    {"an unknown key", "clock_hz = 1\n\n[acia]\naddress = 0xA000\nmirror = 2\n", "b.toml:5: acia.mirror: unknown key"},
    {"an address past $FFFF", "clock_hz = 1\n[[ram]]\nfirst = 0\nlast = 0x10000\n",
     "b.toml:4: ram[0].last: 65536 is not an address from $0000 to $FFFF"},
    {"a range upside down", "clock_hz = 1\n[[rom]]\nfirst = 0xC000\nlast = 0x8000\n",
     "b.toml:4: rom[0].last: $8000 lies below first $C000"},
    {"a string for a number", "clock_hz = \"fast\"\n", "b.toml:1: clock_hz: not an integer"},
    {"overlapping regions", "clock_hz = 1\n[[ram]]\nfirst = 0\nlast = 0x7FFF\n[[rom]]\nfirst = 0x4000\nlast = 0xFFFF\n",
     "b.toml:5: rom[0].first: $4000-$FFFF overlaps ram[0].first"},
    {"a device inside RAM", "clock_hz = 1\n[[ram]]\nfirst = 0\nlast = 0xFFFF\n[acia]\naddress = 0xA000\n",
     "b.toml:5: acia.address: $A000-$A001 overlaps ram[0].first"},
    {"a mirror that is no power of two", "clock_hz = 1\n[acia]\naddress = 0xA000\nsize = 6\n",
     "b.toml:4: acia.size: not a power of two"},
    {"an unknown line", "clock_hz = 1\n[timer]\naddress = 0x8000\nline = \"reset\"\nperiod_cycles = 10\n",
     "b.toml:4: timer.line: not \"irq\", \"firq\" or \"nmi\""},
    {"a timer with both periods", "clock_hz = 100\n[timer]\naddress = 0x8000\nperiod_cycles = 10\nrate_hz = 1\n",
     "b.toml:2: timer.period_cycles: give it or timer.rate_hz, not both"},
    {"a timer faster than the clock", "clock_hz = 100\n[timer]\naddress = 0x8000\nrate_hz = 101\n",
     "b.toml:4: timer.rate_hz: 101 is not from 1 to 100"},
    {"ram as one table", "clock_hz = 1\n[ram]\nfirst = 0\n", "b.toml:2: ram: not an array of tables ([[ram]])"},
    {"a load without a file", "clock_hz = 1\n[[load]]\naddress = 0\n", "b.toml:2: load[0].file: missing"},
};

class MachineFileErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(MachineFileErrorTest, NamesTheFileTheLineAndTheKey) {
    const BadFile& c = GetParam();
    try {
        parse_machine_text(c.text, "b.toml");
        FAIL() << c.name << ": accepted";
    } catch (const MachineFileError& error) {
        // Searching backwards from position 0 can match only there, so 0 means the message starts
        // with the expected text; otherwise the result is npos.
        EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.name << ": " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MachineFileErrorTest, ::testing::ValuesIn(bad_files));

TEST(MachineFileTest, AMissingFileIsNamed) {
    EXPECT_THROW(find_machine("/nonexistent/board.toml"), MachineFileError);
}

// Neither may be read until it ends: a pipe with no writer would block for
// good, a device would fill memory. Should either be read, the alarm ends the test.
TEST(MachineFileTest, APipeOrADeviceIsRefusedAtOnce) {
    const std::string fifo = testing::TempDir() + "machine_" + std::to_string(getpid()) + ".toml";
    // A leftover of the same name would make mkfifo fail.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {fifo, std::string("/dev/zero")}) {
        alarm(10);
        try {
            find_machine(name);
            // Unlike FAIL, this does not return, so the alarm is still cancelled and the pipe
            // removed.
            ADD_FAILURE() << name << " was read";
        } catch (const MachineFileError& error) {
            EXPECT_EQ(std::string(error.what()), name + ": not a regular file");
        }
        // A pending alarm would otherwise kill the process during a later test.
        alarm(0);
    }
    std::remove(fifo.c_str());
}

}  // namespace
