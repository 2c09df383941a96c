/*
 * Checks that listing_text joins the four texts of a ListingLine at fixed columns: codes from 0,
 * mnemonic from 25, operand from 35 and cycles from 51.
 */
#include <gtest/gtest.h>

#include <string>

#include "disasm/listing_text.h"

namespace {

// snprintf cuts a text that is too long for its field and still ends it with a zero byte.
ListingLine line_of(const char* codes, const char* mnemonic, const char* operand, const char* cycles) {
    ListingLine line{};
    std::snprintf(line.address_codes, sizeof line.address_codes, "%s", codes);
    std::snprintf(line.mnemonic, sizeof line.mnemonic, "%s", mnemonic);
    std::snprintf(line.operand, sizeof line.operand, "%s", operand);
    std::snprintf(line.cycles_text, sizeof line.cycles_text, "%s", cycles);
    return line;
}

struct TextCase {
    const char* name;
    ListingLine line;
    std::string text;
};

TEST(DisasmListingText, LaysTheTextsOutAtTheListingColumns) {
    // The last case has an 18-character operand: its first 16 characters fill columns 35 to 50 and
    // the cycle text follows with no gap.
    const TextCase cases[] = {
        {"two-byte instruction", line_of("1000:     86 1E ", "lda", "#$1e", "~2"),
         "1000:     86 1E          lda       #$1e            ~2"},
        {"no operand", line_of("1000:     12 ", "nop", "", "~2"),
         "1000:     12             nop                       ~2"},
        {"five code bytes fill the first column", line_of("1000:     10 AE 99 12 34 ", "ldy", "[4660,x]", "~10+"),
         "1000:     10 AE 99 12 34 ldy       [4660,x]        ~10+"},
        {"a full push list runs into the cycle column, as on the screen",
         line_of("1000:     34 FF ", "pshs", "pc,u,y,x,dp,b,a,cc", "~5+"),
         "1000:     34 FF          pshs      pc,u,y,x,dp,b,a,~5+"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(listing_text(c.line), c.text) << c.name;
}

TEST(DisasmListingText, TakesAnotherOperandInPlaceOfTheLinesOwn) {
    // The five characters of >done are padded to 16, so ~4 stays at column 51.
    ListingLine line = line_of("1000:     7E 10 19 ", "jmp", ">$1019", "~4");
    EXPECT_EQ(listing_text(line, ">done"), "1000:     7E 10 19       jmp       >done           ~4");
}

}  // namespace
