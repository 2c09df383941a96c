/*
 * Checks the byte form in which the registers are saved and read back. The tests describe
 * registers as a plain list, turn it into a MachineState through with() and compare what comes
 * back through registers_of(). The bytes follow the order CC, A, B, DP, X, Y, U, S, PC, with the
 * high byte first in the last five. A value of $0A is written as the pair $0D $0A, so the fourteen
 * values take 14 to 28 bytes.
 */
#include "formats/machine_state_file.h"

#include <gtest/gtest.h>

namespace {

// The fields stand in file order, and the byte registers are 16 bits wide here too, so that one
// braced list describes a whole case.
struct Registers {
    uint16_t cc, a, b, dp, x, y, u, s, pc;
};

MachineState with(const Registers& r) {
    MachineState state;
    state.cc = r.cc;
    state.a = r.a;
    state.b = r.b;
    state.dp = r.dp;
    state.x = r.x;
    state.y = r.y;
    state.u = r.u;
    state.s = r.s;
    state.pc = r.pc;
    return state;
}

Registers registers_of(const MachineState& state) {
    return {state.cc, state.a, state.b, state.dp, state.x, state.y, state.u, state.s, state.pc};
}

bool operator==(const Registers& l, const Registers& r) {
    return l.cc == r.cc && l.a == r.a && l.b == r.b && l.dp == r.dp && l.x == r.x && l.y == r.y && l.u == r.u &&
           l.s == r.s && l.pc == r.pc;
}

}  // namespace

TEST(FilesMachineState, EncodingRoundTrips) {
    struct Case {
        const char* name;
        Registers registers;
        std::vector<uint8_t> file;
    };
    // The pair rule stays unambiguous even after a real $0D: CC = $0D and A = $0A give $0D, $0D
    // $0A. The decoder must take the first $0D as a value because the byte after it is not $0A.
    const Case cases[] = {
        {"the documented example",
         {0xD0, 0x12, 0x34, 0x00, 0x2000, 0x0000, 0x8000, 0x7FFF, 0xC000},
         {0xD0, 0x12, 0x34, 0x00, 0x20, 0x00, 0x00, 0x00, 0x80, 0x00, 0x7F, 0xFF, 0xC0, 0x00}},
        {"A = $0A takes two bytes",
         {0x00, 0x0A, 0x01, 0x02, 0x0304, 0x0506, 0x0708, 0x090B, 0x0C0E},
         {0x00, 0x0D, 0x0A, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x0C, 0x0E}},
        {"$0D and $1A stay single bytes",
         {0x0D, 0x1A, 0x0D, 0x1A, 0x0D1A, 0x1A0D, 0x0D0D, 0x1A1A, 0x1A0D},
         {0x0D, 0x1A, 0x0D, 0x1A, 0x0D, 0x1A, 0x1A, 0x0D, 0x0D, 0x0D, 0x1A, 0x1A, 0x1A, 0x0D}},
        {"$0D before a $0A value",
         {0x0D, 0x0A, 0x00, 0x00, 0x0D0A, 0x0A0D, 0x0000, 0x0000, 0x0A0A},
         {0x0D, 0x0D, 0x0A, 0x00, 0x00, 0x0D, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x0D, 0x0A,
          0x0D, 0x0A}},
        {"every value $0A: the longest file",
         {0x0A, 0x0A, 0x0A, 0x0A, 0x0A0A, 0x0A0A, 0x0A0A, 0x0A0A, 0x0A0A},
         {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A,
          0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode_machine_state(with(c.registers)), c.file) << c.name;

        MachineState restored;
        // Marks in two fields that the file does not hold; a decoder that built a fresh state
        // would wipe them.
        restored.total_cycles = 1234;
        restored.key_latch = 0x41;
        ASSERT_TRUE(decode_machine_state(c.file.data(), c.file.size(), restored)) << c.name;
        EXPECT_TRUE(registers_of(restored) == c.registers) << c.name;
        EXPECT_EQ(restored.total_cycles, 1234) << c.name << ": only the registers change";
        EXPECT_EQ(restored.key_latch, 0x41) << c.name;
    }
}

TEST(FilesMachineState, TrailingBytesAreIgnored) {
    // The tenth byte starts out as $0A and is replaced below. Its successor is 11, so the $0D
    // there must count as a value of its own.
    std::vector<uint8_t> file = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    file[9] = 0x0D;  // U low is $0D, then a trailing $0A after PC low
    file.push_back(0x0A);
    file.push_back(0xFF);
    MachineState state;
    ASSERT_TRUE(decode_machine_state(file.data(), file.size(), state));
    EXPECT_TRUE(registers_of(state) == (Registers{1, 2, 3, 4, 0x0506, 0x0708, 0x090D, 0x0B0C, 0x0D0E}));
}

TEST(FilesMachineState, ShortFilesChangeNothing) {
    const Registers before{0x50, 0x11, 0x22, 0x33, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // In the last case the pair gives one value and the bytes 3 to 14 give twelve, thirteen in
    // all, so a check of the file size alone would wrongly accept it.
    const Case cases[] = {
        {"empty", {}},
        {"thirteen values", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"fourteen bytes but a $0D $0A pair makes thirteen values",
         {0x0D, 0x0A, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        MachineState state = with(before);
        EXPECT_FALSE(decode_machine_state(c.file.data(), c.file.size(), state)) << c.name;
        EXPECT_TRUE(registers_of(state) == before) << c.name;
    }
}
