// Addresses typed at the screen's prompts, with and without labels.
#include <gtest/gtest.h>

#include "session/symbol_table.h"
#include "ui/address_field.h"
#include "ui/parse_address.h"
#include "ui/parse_hex.h"

namespace {

// With no labels defined even a word is read for its hexadecimal digits: "start" gives 0x000A and
// "x1y2" gives 0x0012, while "12345" keeps its last four digits, 0x2345.
TEST(ParseAddress, WithoutSymbolsEveryTextReadsAsParseHexReadsIt) {
    monitor_symbols = SymbolTable{};
    for (const char* text : {"", "1000", "$c000", "add", "x1y2", "12345", "start"})
        EXPECT_EQ(parse_address(text), parse_hex(text)) << text;
}

TEST(ParseAddress, ALabelWinsOverHexadecimalAndADollarForcesANumber) {
    struct Case {
        const char* text;
        uint16_t value;
    };
    // "start2" is no label, so its digits a and 2 give 0x00A2; "ADD" differs in case from the
    // label and reads as a number.
    const Case cases[] = {
        {"start", 0x1000}, {"add", 0x2000},    {"$add", 0x0ADD}, {"ADD", 0x0ADD},  // labels keep their case
        {"beef", 0xBEEF},  {"start2", 0x00A2}, {"", 0x0000},     {"loop_1", 0xFF01},
    };
    monitor_symbols = SymbolTable{};
    monitor_symbols.define("start", 0x1000);
    monitor_symbols.define("add", 0x2000);
    monitor_symbols.define("loop_1", 0xFF01);
    for (const Case& c : cases) EXPECT_EQ(parse_address(c.text), c.value) << c.text;
    // The table is shared by the whole program, so it is emptied again for the tests that follow;
    // EXPECT_EQ lets the loop go on after a mismatch, so this line is still reached.
    monitor_symbols = SymbolTable{};
}

TEST(TypedAddress, WithLabelsAWordMustBeALabelALabelWithAnOffsetOrHexadecimal) {
    struct Case {
        const char* text;
        std::optional<uint16_t> value;  // none: refused
    };
    // Offsets are hexadecimal and sums wrap at 16 bits: 0xFF01 + 0x100 is 0x10001, kept as 0x0001.
    // "start2" is refused here, though parse_address reads it as 0x00A2.
    const Case cases[] = {
        {"start", 0x1000},        {" start ", 0x1000},     {"start+10", 0x1010},   {"start - 1", 0x0FFF},
        {"start+$ff", 0x10FF},    {"loop_1+1", 0xFF02},    {"loop_1+100", 0x0001}, {"add", 0x2000},
        {"$add", 0x0ADD},         {"ADD", 0x0ADD},         {"beef", 0xBEEF},       {"FF 08", 0xFF08},
        {"1FF08", 0xFF08},        {"", 0x0000},            {"getky", std::nullopt}, {"start2", std::nullopt},
        {"1G", std::nullopt},     {"start+", std::nullopt}, {"start+x", std::nullopt}, {"nolabel+1", std::nullopt},
        {"$", std::nullopt},      {"-5", std::nullopt},
    };
    monitor_symbols = SymbolTable{};
    monitor_symbols.define("start", 0x1000);
    monitor_symbols.define("add", 0x2000);
    monitor_symbols.define("loop_1", 0xFF01);
    for (const Case& c : cases) EXPECT_EQ(typed_address(c.text), c.value) << c.text;
    EXPECT_EQ(address_capacity(8), 80) << "room for a long label";
    monitor_symbols = SymbolTable{};
}

// The texts refused once labels exist are accepted here: "getky" gives 0x000E, "start+10" gives
// 0x0A10 and "-5" gives 0x0005.
TEST(TypedAddress, WithoutLabelsEveryTextReadsAsParseHexReadsIt) {
    monitor_symbols = SymbolTable{};
    for (const char* text : {"", "1000", "$c000", "getky", "start+10", "1G", "-5"})
        EXPECT_EQ(typed_address(text), parse_hex(text)) << text;
    EXPECT_EQ(address_capacity(8), 8);
    EXPECT_EQ(address_capacity(16), 16);
}

}  // namespace
