// The listings follow the session's instruction set: ASR is listed only
// under the data sheet, with the cycle texts of the other shifts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "disasm/listing_line.h"
#include "support/instruction_set_scope.h"

namespace {

struct AsrCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* address_codes;  // under the data sheet
    const char* mnemonic;
    const char* operand;
    const char* cycles_text;
    int length;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a parameter
// instead of its raw bytes.
void PrintTo(const AsrCase& c, std::ostream* os) { *os << c.name; }

const AsrCase asr_cases[] = {
    {"direct", {0x07, 0x20}, "0100:     07 20 ", "asr", "<$20", "~6", 2},
    {"inherent A", {0x47}, "0100:     47 ", "asra", "", "~2", 1},
    {"inherent B", {0x57}, "0100:     57 ", "asrb", "", "~2", 1},
    {"indexed", {0x67, 0x84}, "0100:     67 84 ", "asr", ",x", "~6+", 2},
    {"extended", {0x77, 0x12, 0x34}, "0100:     77 12 34 ", "asr", ">$1234", "~7", 3},
};

class AsrListingTest : public ::testing::TestWithParam<AsrCase> {
protected:
    ListingLine list(InstructionSet set) {
        // The chosen set is in force while this object lives, which covers the call below; the
        // line is returned by value.
        const InstructionSetScope scope(set);
        // A full 64K image, so the disassembler can read operand bytes after the opcode at $0100.
        std::vector<uint8_t> image(65536, 0);
        for (std::size_t i = 0; i < GetParam().bytes.size(); ++i) image[0x0100 + i] = GetParam().bytes[i];
        return disassemble_instruction(image.data(), 0x0100);
    }
};

TEST_P(AsrListingTest, ListedUnderTheDatasheet) {
    const AsrCase& c = GetParam();
    const ListingLine line = list(InstructionSet::datasheet);
    EXPECT_STREQ(line.address_codes, c.address_codes);
    EXPECT_STREQ(line.mnemonic, c.mnemonic);
    EXPECT_STREQ(line.operand, c.operand);
    EXPECT_STREQ(line.cycles_text, c.cycles_text);
    EXPECT_EQ(line.length, c.length);
}

// The same bytes now give a constant of one byte, whatever the full instruction's length: 77 12 34
// lists as length 1 here against 3 under the data sheet.
TEST_P(AsrListingTest, AConstantInThisSystemsSet) {
    const ListingLine line = list(InstructionSet::specified);
    // This is the mnemonic given to a byte that starts no instruction in the current set.
    EXPECT_STREQ(line.mnemonic, "fcc");
    EXPECT_STREQ(line.cycles_text, "??");
    EXPECT_EQ(line.length, 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, AsrListingTest, ::testing::ValuesIn(asr_cases));

}  // namespace
