/*
 * Checks that parse_decimal reads a leading signed number, ignores what follows it and yields 0
 * where no number starts.
 */
#include "monitor/parse_decimal.h"

#include <gtest/gtest.h>

TEST(ParseDecimal, TypedTexts) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // 4294967296 is 2^32 and expects 0, its low 32 bits, not a clamp to the maximum.
    const Case cases[] = {
        {"0", 0},        {"-100", -100},   {"12abc", 12},  {"abc", 0},        {"", 0},
        {"  42", 42},    {"\t-7", -7},     {"+15", 15},    {"--5", 0},        {"+-5", 0},
        {"- 5", 0},      {"9999999", 9999999},             {"-0", 0},         {"12 34", 12},
        {"2147483647", 2147483647},        {"-2147483648", INT32_MIN},        {"4294967296", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_decimal(c.text), c.value) << '"' << c.text << '"';
}
