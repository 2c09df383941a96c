/*
 * Checks that parse_hex gathers hex digits in either case, passes over other characters and keeps
 * the low 16 bits.
 */
#include "ui/parse_hex.h"

#include <gtest/gtest.h>

TEST(ParseHex, TypedTexts) {
    struct Case {
        const char* text;
        uint16_t value;
    };
    // The last literal is split because "\xE02" would be read as one escape.
    const Case cases[] = {
        {"C000", 0xC000}, {"c000", 0xC000}, {"$C000", 0xC000}, {"FF 08", 0xFF08}, {"1FF08", 0xFF08},
        {"", 0},          {"xyz", 0},       {"1G", 1},         {"ffff", 0xFFFF}, {"\xC1\xE0" "2", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_hex(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseHex, DigitValues) {
    // Values from 128 up become negative where char is signed.
    for (int ch = 0; ch < 256; ++ch) {
        int expected = -1;
        if (ch >= '0' && ch <= '9') expected = ch - '0';
        if (ch >= 'a' && ch <= 'f') expected = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') expected = ch - 'A' + 10;
        EXPECT_EQ(hex_digit_value(static_cast<char>(ch)), expected) << "character " << ch;
    }
}
