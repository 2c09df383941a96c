/*
 * Tests the address calculation of the indexed mode by itself, without running an instruction
 * around it. Each row puts a postbyte and its offset bytes in memory, calls indexed_address()
 * once, and compares the four things the call may affect: the returned address, pc, the cycle
 * count and the registers. Postbytes that stand for no form have a test of their own, which
 * expects address 0 and no other effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cpu/indexed_address.h"
#include "support/cpu_machine.h"

namespace {

// The postbyte and its offset bytes at $1000; pc has passed the postbyte.
struct IndexedCase {
    const char* name;
    // One to three bytes: the postbyte, then no offset, an 8-bit one or a 16-bit one with its high
    // byte first. $89 $80 $00 is offset $8000 from X, so X at $1000 gives $9000.
    std::vector<uint8_t> postbyte_and_offset;
    Registers before;
    // Holds the pointer for the bracketed forms, high byte at the lower address: $34 at $2000 and
    // $56 at $2001 give $3456.
    MemoryBytes memory;
    // The address the operand has, with 16-bit wrap: 1,S with S at $FFFF gives $0000. For the
    // bracketed forms it is the pointer that was read, not the place it was read from.
    uint16_t address;
    uint16_t pc_after;
    // The cost of the form on top of the instruction's own cycles. Indirection adds 3 to the plain
    // form: ,X costs 0 and [,X] 3, while ,X++ costs 3 and [,X++] 6.
    int extra_cycles;
    // Differs from before just in the stepping forms. ,X+ returns the old X and then adds 1, so
    // $FFFF is returned and X becomes 0; ,-X subtracts first and returns the new value.
    Registers after;
};

// gtest finds this overload through the namespace of IndexedCase and prints the form's name for a
// failing row in place of a dump of the struct's bytes.
void PrintTo(const IndexedCase& c, std::ostream* os) { *os << c.name; }

class IndexedAddressTest : public ::testing::TestWithParam<IndexedCase> {
protected:
    FreshMachine fresh;
};

TEST_P(IndexedAddressTest, DecodesThePostbyte) {
    const IndexedCase& c = GetParam();
    load_bytes(0x1000, c.postbyte_and_offset);
    // Written after the code bytes, so a row whose memory overlapped $1000 to $1002 would replace
    // its own postbyte; the pointers here lie clear of that range.
    for (auto [address, value] : c.memory) machine.memory[address] = value;
    set_registers(c.before);
    // The call takes no argument, so the postbyte reaches it through memory, one byte behind pc.
    // The PCR forms count from pc after the offset: $8C $FE leaves pc at $1002, and $1002 - 2 is
    // $1000.
    machine.pc = 0x1001;
    // A start other than 0 tells adding from overwriting: the form's cost must come on top of
    // these 4 cycles.
    machine.instruction_cycles = 4;
    EXPECT_EQ(indexed_address(), c.address) << c.name;
    EXPECT_EQ(machine.pc, c.pc_after) << c.name;
    EXPECT_EQ(machine.instruction_cycles, 4 + c.extra_cycles) << c.name;
    // All eight registers are compared, CC among them, so a form that touched a flag or stepped
    // the wrong index register fails here.
    EXPECT_EQ(describe(current_registers()), describe(c.after)) << c.name;
}

// Registers: {cc, a, b, dp, x, y, u, s}.
const IndexedCase indexed_cases[] = {
    {"-1,X", {0x1F}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x0FFF, 0x1001, 1, {0, 0, 0, 0, 0x1000, 0, 0, 0}},
    {"-16,X", {0x10}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x0FF0, 0x1001, 1, {0, 0, 0, 0, 0x1000, 0, 0, 0}},
    {"15,X", {0x0F}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x100F, 0x1001, 1, {0, 0, 0, 0, 0x1000, 0, 0, 0}},
    {"0,Y", {0x20}, {0, 0, 0, 0, 0, 0x2000, 0, 0}, {}, 0x2000, 0x1001, 1, {0, 0, 0, 0, 0, 0x2000, 0, 0}},
    {"1,S wraps", {0x61}, {0, 0, 0, 0, 0, 0, 0, 0xFFFF}, {}, 0x0000, 0x1001, 1, {0, 0, 0, 0, 0, 0, 0, 0xFFFF}},
    {",X+ wraps X", {0x80}, {0, 0, 0, 0, 0xFFFF, 0, 0, 0}, {}, 0xFFFF, 0x1001, 2, {0, 0, 0, 0, 0x0000, 0, 0, 0}},
    {",X++", {0x81}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x1000, 0x1001, 3, {0, 0, 0, 0, 0x1002, 0, 0, 0}},
    {",-X", {0x82}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x0FFF, 0x1001, 2, {0, 0, 0, 0, 0x0FFF, 0, 0, 0}},
    {",--Y wraps", {0xA3}, {0, 0, 0, 0, 0, 0x0001, 0, 0}, {}, 0xFFFF, 0x1001, 3, {0, 0, 0, 0, 0, 0xFFFF, 0, 0}},
    {",U", {0xC4}, {0, 0, 0, 0, 0, 0, 0x3000, 0}, {}, 0x3000, 0x1001, 0, {0, 0, 0, 0, 0, 0, 0x3000, 0}},
    {"B,S signed", {0xE5}, {0, 0, 0x80, 0, 0, 0, 0, 0x1000}, {}, 0x0F80, 0x1001, 1, {0, 0, 0x80, 0, 0, 0, 0, 0x1000}},
    {"A,X", {0x86}, {0, 0x7F, 0, 0, 0x1000, 0, 0, 0}, {}, 0x107F, 0x1001, 1, {0, 0x7F, 0, 0, 0x1000, 0, 0, 0}},
    {"8-bit offset,X", {0x88, 0xFE}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x0FFE, 0x1002, 1,
     {0, 0, 0, 0, 0x1000, 0, 0, 0}},
    {"16-bit offset,X", {0x89, 0x80, 0x00}, {0, 0, 0, 0, 0x1000, 0, 0, 0}, {}, 0x9000, 0x1003, 4,
     {0, 0, 0, 0, 0x1000, 0, 0, 0}},
    {"D,X", {0x8B}, {0, 0xF0, 0x00, 0, 0x2000, 0, 0, 0}, {}, 0x1000, 0x1001, 4, {0, 0xF0, 0x00, 0, 0x2000, 0, 0, 0}},
    {"8-bit offset,PCR", {0x8C, 0xFE}, {}, {}, 0x1000, 0x1002, 1, {}},
    {"16-bit offset,PCR", {0x8D, 0x01, 0x00}, {}, {}, 0x1103, 0x1003, 5, {}},
    {"[,X++]", {0x91}, {0, 0, 0, 0, 0x2000, 0, 0, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1001, 6,
     {0, 0, 0, 0, 0x2002, 0, 0, 0}},
    {"[,--X]", {0x93}, {0, 0, 0, 0, 0x2002, 0, 0, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1001, 6,
     {0, 0, 0, 0, 0x2000, 0, 0, 0}},
    {"[,X]", {0x94}, {0, 0, 0, 0, 0x2000, 0, 0, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1001, 3,
     {0, 0, 0, 0, 0x2000, 0, 0, 0}},
    {"[B,X]", {0x95}, {0, 0, 0xFF, 0, 0x2001, 0, 0, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1001, 4,
     {0, 0, 0xFF, 0, 0x2001, 0, 0, 0}},
    {"[A,Y]", {0xB6}, {0, 0x02, 0, 0, 0, 0x1FFE, 0, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1001, 4,
     {0, 0x02, 0, 0, 0, 0x1FFE, 0, 0}},
    {"[8-bit offset,X]", {0x98, 0x10}, {0, 0, 0, 0, 0x1FF0, 0, 0, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1002,
     4, {0, 0, 0, 0, 0x1FF0, 0, 0, 0}},
    {"[16-bit offset,U]", {0xD9, 0x10, 0x00}, {0, 0, 0, 0, 0, 0, 0x1000, 0}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456,
     0x1003, 7, {0, 0, 0, 0, 0, 0, 0x1000, 0}},
    {"[D,S]", {0xFB}, {0, 0x10, 0x00, 0, 0, 0, 0, 0x1000}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1001, 7,
     {0, 0x10, 0x00, 0, 0, 0, 0, 0x1000}},
    {"[8-bit offset,PCR]", {0x9C, 0x10}, {}, {{0x1012, 0x34}, {0x1013, 0x56}}, 0x3456, 0x1002, 4, {}},
    {"[16-bit offset,PCR]", {0x9D, 0x0F, 0xFD}, {}, {{0x2000, 0x34}, {0x2001, 0x56}}, 0x3456, 0x1003, 8, {}},
    {"[address]", {0x9F, 0xC0, 0x00}, {}, {{0xC000, 0x34}, {0xC001, 0x56}}, 0x3456, 0x1003, 5, {}},
    {"[address] ignores the register bits", {0xFF, 0xC0, 0x00}, {0, 0, 0, 0, 0, 0, 0, 0x1111},
     {{0xC000, 0x34}, {0xC001, 0x56}}, 0x3456, 0x1003, 5, {0, 0, 0, 0, 0, 0, 0, 0x1111}},
};

INSTANTIATE_TEST_SUITE_P(Forms, IndexedAddressTest, ::testing::ValuesIn(indexed_cases));

// Covers codes with no form behind them and the single-step forms in brackets, such as $90 for
// [,X+] and $F2 for [,-S], which have no indirect version.
TEST(IllegalPostbyteTest, GivesZeroWithoutCyclesOrOffsetBytes) {
    FreshMachine fresh;
    for (uint8_t postbyte : {0x87, 0x8A, 0x8E, 0x8F, 0x90, 0x92, 0x97, 0x9A, 0x9E, 0xB0, 0xF2}) {
        // The two bytes after the postbyte would be taken as an offset by a wrong decode, which
        // would show as pc at $1002 or $1003.
        load_bytes(0x1000, {postbyte, 0x12, 0x34});
        // The machine is shared by all the postbytes in the loop, so registers, pc and cycles are
        // set again for each one.
        machine.x = machine.y = machine.u = machine.s = 0x2000;
        machine.pc = 0x1001;
        machine.instruction_cycles = 4;
        // The cast makes a failure print the postbyte as a number; a uint8_t would go to the
        // stream as a character.
        EXPECT_EQ(indexed_address(), 0x0000) << int(postbyte);
        EXPECT_EQ(machine.pc, 0x1001) << int(postbyte);
        EXPECT_EQ(machine.instruction_cycles, 4) << int(postbyte);
        // One comparison covers the four registers because they start equal: a step up by one
        // would turn the OR into $2001, a step down by one into $3FFF.
        EXPECT_EQ(machine.x | machine.y | machine.u | machine.s, 0x2000) << int(postbyte);
    }
}

}  // namespace
