// Addresses typed at the screen's prompts, with and without labels.
#include <gtest/gtest.h>

#include "session/symbol_table.h"
#include "ui/parse_address.h"
#include "ui/parse_hex.h"

namespace {

TEST(ParseAddress, WithoutSymbolsEveryTextReadsAsParseHexReadsIt) {
    // The symbol table is global, so labels from another test must be cleared before the
    // comparison means anything.
    monitor_symbols = SymbolTable{};
    for (const char* text : {"", "1000", "$c000", "add", "x1y2", "12345", "start"})
        EXPECT_EQ(parse_address(text), parse_hex(text)) << text;
}

TEST(ParseAddress, ALabelWinsOverHexadecimalAndADollarForcesANumber) {
    struct Case {
        const char* text;
        uint16_t value;
    };
    // The label add gives $2000, but $add and ADD both read as the number $0ADD. A label must
    // match whole: start2 is not start, and its expected value $00A2 comes from its hex digits a
    // and 2.
    const Case cases[] = {
        {"start", 0x1000}, {"add", 0x2000},    {"$add", 0x0ADD}, {"ADD", 0x0ADD},  // labels keep their case
        {"beef", 0xBEEF},  {"start2", 0x00A2}, {"", 0x0000},     {"loop_1", 0xFF01},
    };
    monitor_symbols = SymbolTable{};
    monitor_symbols.define("start", 0x1000);
    monitor_symbols.define("add", 0x2000);
    monitor_symbols.define("loop_1", 0xFF01);
    for (const Case& c : cases) EXPECT_EQ(parse_address(c.text), c.value) << c.text;
    monitor_symbols = SymbolTable{};
}

}  // namespace
