/*
 * Checks the arithmetic units alu8 and alu16 case by case, then the add and subtract helpers
 * beneath them in bulk. The units read the old flags from the shared machine.cc and leave the new
 * ones there, so each case sets it before the call and compares it afterwards. The bulk test
 * compares add_with_flags and subtract_with_flags with formula_add and formula_subtract, which
 * serve as the reference for both result and flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cpu/alu.h"
#include "support/cpu_machine.h"

namespace {

// E, F and I set in every case that starts with cc = $D0 show that neither
// unit touches them.
struct AluCase {
    // Shown by PrintTo and in the failure messages. It also tells what is special about the row.
    const char* name;
    AluOp op;
    // Operations with one operand take it from m, and their rows leave n at 0.
    unsigned m, n;
    // Often holds the opposite of what the operation must set or clear, so that a flag left alone
    // by mistake shows up. For flags that must be kept, such as C in inc8, it holds the value that
    // has to survive.
    uint16_t cc_before;
    // As wide as the operation's result, which for mul8 is 16 bits: FF * FF gives FE01.
    unsigned result;
    // The whole register, sum of the flag values above the table. For 7F + 01 = 80 the low nibbles
    // carry (20), the result is negative (08) and the sign overflows (02), which makes 2A. For
    // sub8, H comes from adding the two's complement: 05 - 03 is 05 + FD, where 5 + D carries, so
    // H is set.
    uint16_t cc_after;
};

// Flags: E80 F40 H20 I10 N08 Z04 V02 C01.
const AluCase alu_cases[] = {
    {"add8 7F+01 overflows", add8, 0x7F, 0x01, 0x00, 0x80, 0x2A},
    {"add8 01+01 clears V", add8, 0x01, 0x01, 0x02, 0x02, 0x00},
    {"add8 FF+01 carries", add8, 0xFF, 0x01, 0xD0, 0x00, 0xF5},
    {"add8 ignores C in", add8, 0x10, 0x10, 0x01, 0x20, 0x00},
    {"adc8 0F+00+C half carry", adc8, 0x0F, 0x00, 0x01, 0x10, 0x20},
    {"adc8 FF+00+C", adc8, 0xFF, 0x00, 0x01, 0x00, 0x25},
    {"adc8 80+80 overflow", adc8, 0x80, 0x80, 0x00, 0x00, 0x07},
    {"sub8 00-01 borrows", sub8, 0x00, 0x01, 0x00, 0xFF, 0x09},
    {"sub8 80-01 overflows", sub8, 0x80, 0x01, 0x00, 0x7F, 0x02},
    {"sub8 equal", sub8, 0x42, 0x42, 0xD1, 0x00, 0xF4},
    {"sub8 H needs low nibble of n nonzero", sub8, 0x0F, 0x10, 0x20, 0xFF, 0x09},
    {"sub8 H from m plus two's complement", sub8, 0x05, 0x03, 0x00, 0x02, 0x20},
    {"sub8 no H when nibble borrows", sub8, 0x03, 0x05, 0x00, 0xFE, 0x09},
    {"sbc8 00-00-C borrows", sbc8, 0x00, 0x00, 0x01, 0xFF, 0x09},
    {"sbc8 10-0F-C gives 0", sbc8, 0x10, 0x0F, 0x01, 0x00, 0x04},
    {"sbc8 7F-FF overflows", sbc8, 0x7F, 0xFF, 0x00, 0x80, 0x2B},
    {"and8 keeps C and H", and8, 0xF0, 0x0F, 0x23, 0x00, 0x25},
    {"or8 sets N", or8, 0x80, 0x01, 0x02, 0x81, 0x08},
    {"eor8 to zero", eor8, 0x5A, 0x5A, 0x01, 0x00, 0x05},
    {"tst8 80", tst8, 0x80, 0x00, 0x03, 0x80, 0x09},
    {"tst8 00", tst8, 0x00, 0x00, 0x0A, 0x00, 0x04},
    {"asl8 81 carries, V cleared", asl8, 0x81, 0x00, 0x02, 0x02, 0x01},
    {"asl8 40 gives N without V", asl8, 0x40, 0x00, 0x00, 0x80, 0x08},
    {"lsr8 02 clears C", lsr8, 0x02, 0x00, 0x01, 0x01, 0x00},
    {"lsr8 01 carries to zero", lsr8, 0x01, 0x00, 0x0A, 0x00, 0x05},
    {"com8 00", com8, 0x00, 0x00, 0x06, 0xFF, 0x09},
    {"com8 FF", com8, 0xFF, 0x00, 0x00, 0x00, 0x05},
    {"inc8 7F keeps V clear", inc8, 0x7F, 0x00, 0x00, 0x80, 0x08},
    {"inc8 FF keeps V and C", inc8, 0xFF, 0x00, 0x03, 0x00, 0x07},
    {"dec8 80 keeps V", dec8, 0x80, 0x00, 0x02, 0x7F, 0x02},
    {"dec8 01", dec8, 0x01, 0x00, 0x09, 0x00, 0x05},
    {"mul8 zero sets Z, keeps C", mul8, 0x00, 0x37, 0x01, 0x0000, 0x05},
    {"mul8 80*02 keeps N and C", mul8, 0x80, 0x02, 0x0D, 0x0100, 0x09},
    {"mul8 FF*FF", mul8, 0xFF, 0xFF, 0x00, 0xFE01, 0x00},
    {"rol8 40 sets V", rol8, 0x40, 0x00, 0x00, 0x80, 0x0A},
    {"rol8 00 clears V", rol8, 0x00, 0x00, 0x02, 0x00, 0x04},
    {"rol8 80 with C", rol8, 0x80, 0x00, 0x01, 0x01, 0x03},
    {"rol8 C0", rol8, 0xC0, 0x00, 0x00, 0x80, 0x09},
    {"ror8 01 with C", ror8, 0x01, 0x00, 0x01, 0x80, 0x09},
    {"ror8 keeps V", ror8, 0x02, 0x00, 0x02, 0x01, 0x02},
    {"neg8 00", neg8, 0x00, 0x00, 0x03, 0x00, 0x04},
    {"neg8 01", neg8, 0x01, 0x00, 0x00, 0xFF, 0x09},
    {"neg8 80 clears V", neg8, 0x80, 0x00, 0x02, 0x80, 0x09},
    {"clr8", clr8, 0x55, 0x00, 0xDB, 0x00, 0xD4},
    {"add16 FFFF+0001", add16, 0xFFFF, 0x0001, 0x00, 0x0000, 0x25},
    {"add16 7FFF+0001 overflows", add16, 0x7FFF, 0x0001, 0x00, 0x8000, 0x2A},
    {"add16 0100+0234", add16, 0x0100, 0x0234, 0xD3, 0x0334, 0xD0},
    {"add16 ignores C in", add16, 0x0000, 0x0000, 0x01, 0x0000, 0x04},
    {"sub16 equal", sub16, 0x1234, 0x1234, 0x01, 0x0000, 0x24},
    {"sub16 0000-0001", sub16, 0x0000, 0x0001, 0x00, 0xFFFF, 0x09},
    {"sub16 8000-0001 overflows", sub16, 0x8000, 0x0001, 0x00, 0x7FFF, 0x02},
    {"sub16 0005-0003 half carry", sub16, 0x0005, 0x0003, 0x00, 0x0002, 0x20},
    {"tst16 8000", tst16, 0x8000, 0x0000, 0x03, 0x8000, 0x09},
    {"tst16 0000", tst16, 0x0000, 0x0000, 0xDA, 0x0000, 0xD4},
};

// GoogleTest finds this function by argument-dependent lookup and prints the name for a parameter
// instead of its raw bytes. It has to stay in the namespace of AluCase to be found.
void PrintTo(const AluCase& c, std::ostream* os) { *os << c.name; }

class AluTest : public ::testing::TestWithParam<AluCase> {
protected:
    // GoogleTest builds a new fixture for each case, so this member is constructed anew before
    // every row runs.
    FreshMachine fresh;
};

TEST_P(AluTest, ResultAndFlags) {
    const AluCase& c = GetParam();
    // Must come before the call, because adc8, sbc8 and the rotates take C from here and other
    // operations keep some of the flags.
    machine.cc = c.cc_before;
    // Selects the unit by the width of the operands, not of the result, so mul8 goes to alu8. A
    // new 16-bit operation in the table has to be added here too.
    const bool wide = c.op == add16 || c.op == sub16 || c.op == tst16;
    const unsigned result = wide ? alu16(c.op, c.m, c.n) : alu8(c.op, c.m, c.n);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(machine.cc, c.cc_after) << c.name;
}

// Makes one test of each row, so a failing row doesn't keep the others from running.
INSTANTIATE_TEST_SUITE_P(Operations, AluTest, ::testing::ValuesIn(alu_cases));

// The flags without H, as the operations that keep H ask for them: the
// formulas' with H cleared.
template <int bits>
void check_without_half_carry(unsigned m, unsigned n, unsigned carry_in, unsigned sum, unsigned difference) {
    // The caller passes the sum and difference it has already checked, so the formulas are called
    // here for their flags alone. ASSERT macros return from the function they stand in, which must
    // therefore return void.
    unsigned expected_flags, flags;
    formula_add<bits>(m, n, carry_in, expected_flags);
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // argument in two.
    ASSERT_EQ((add_with_flags<bits, false>(m, n, carry_in, flags)), sum) << m << "+" << n << "+" << carry_in;
    // Clearing H in the expected flags also demands that the helper leaves H at 0 in its result,
    // not merely that the other flags agree.
    ASSERT_EQ(flags, expected_flags & ~unsigned(CC_H)) << m << "+" << n << "+" << carry_in << " without H";
    formula_subtract<bits>(m, n, carry_in, expected_flags);
    ASSERT_EQ((subtract_with_flags<bits, false>(m, n, carry_in, flags)), difference)
        << m << "-" << n << "-" << carry_in;
    ASSERT_EQ(flags, expected_flags & ~unsigned(CC_H)) << m << "-" << n << "-" << carry_in << " without H";
}

// The units take their sums and differences from add_with_flags and
// subtract_with_flags, which may use the host's flags; they must give what
// the formulas give: every byte pair with both carries in, and every 16-bit
// m against the edges and a spread of n, with H and without.
TEST(AluArithmeticTest, WithFlagsMatchesTheFormulas) {
    // 256 * 256 * 2 = 131072 combinations, which is every possible input of the 8-bit helpers.
    for (unsigned m = 0; m < 256; ++m)
        for (unsigned n = 0; n < 256; ++n)
            for (unsigned carry_in = 0; carry_in < 2; ++carry_in) {
                unsigned expected_flags, flags;
                const unsigned sum = formula_add<8>(m, n, carry_in, expected_flags);
                ASSERT_EQ(add_with_flags<8>(m, n, carry_in, flags), sum) << m << "+" << n << "+" << carry_in;
                ASSERT_EQ(flags, expected_flags) << m << "+" << n << "+" << carry_in;
                // expected_flags is used again for the subtraction, so the checks of the addition
                // have to come before this call.
                const unsigned difference = formula_subtract<8>(m, n, carry_in, expected_flags);
                ASSERT_EQ(subtract_with_flags<8>(m, n, carry_in, flags), difference) << m << "-" << n << "-" << carry_in;
                ASSERT_EQ(flags, expected_flags) << m << "-" << n << "-" << carry_in;
                // A fatal failure inside the helper leaves just the helper. This wrapper ends the
                // test as well, instead of reporting the same fault for thousands of further
                // pairs.
                ASSERT_NO_FATAL_FAILURE(check_without_half_carry<8>(m, n, carry_in, sum, difference));
                // The part below has no carry, so it runs once for each pair. It can reuse sum and
                // difference because they were computed with carry_in 0 in this same pass.
                if (carry_in != 0) continue;
                // A literal 0 takes the host's plain add and subtract.
                formula_add<8>(m, n, 0, expected_flags);
                ASSERT_EQ(add_with_flags<8>(m, n, 0, flags), sum) << m << "+" << n;
                ASSERT_EQ(flags, expected_flags) << m << "+" << n;
                formula_subtract<8>(m, n, 0, expected_flags);
                ASSERT_EQ(subtract_with_flags<8>(m, n, 0, flags), difference) << m << "-" << n;
                ASSERT_EQ(flags, expected_flags) << m << "-" << n;
            }
    // Values next to the places where flags change: zero, the carry out of the low nibble, the
    // sign change and the largest value.
    std::vector<unsigned> seconds = {0x0000, 0x0001, 0x000F, 0x0010, 0x7FFF, 0x8000, 0x8001, 0xFFFF};
    // Adds 56 spread values to the 8 edges, 64 in all. Each step adds $9E37 and the mask keeps 16
    // bits: k = 0 gives $1234, k = 1 gives $B06B, and k = 2 gives $14EA2, cut to $4EA2.
    for (unsigned k = 0; k < 56; ++k) seconds.push_back((k * 0x9E37u + 0x1234u) & 0xFFFF);
    // All 65536 values of m against 64 of n make about 4.2 million pairs, where all pairs would be
    // over 4 billion.
    for (unsigned m = 0; m < 0x10000; ++m)
        for (unsigned n : seconds) {
            unsigned expected_flags, flags;
            // The carry in is 0 throughout this part. The table above shows that add16 and sub16
            // ignore C, so they need no other value.
            const unsigned sum = formula_add<16>(m, n, 0, expected_flags);
            ASSERT_EQ(add_with_flags<16>(m, n, 0, flags), sum) << m << "+" << n;
            ASSERT_EQ(flags, expected_flags) << m << "+" << n;
            const unsigned difference = formula_subtract<16>(m, n, 0, expected_flags);
            ASSERT_EQ(subtract_with_flags<16>(m, n, 0, flags), difference) << m << "-" << n;
            ASSERT_EQ(flags, expected_flags) << m << "-" << n;
            ASSERT_NO_FATAL_FAILURE(check_without_half_carry<16>(m, n, 0, sum, difference));
        }
}

}  // namespace
