#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "batch/symbol_table.h"

namespace {

struct SymbolCase {
    const char* name;
    const char* line;
    const char* label;
    uint16_t value;
};

const SymbolCase symbol_cases[] = {
    {"EQU", "done EQU $1019", "done", 0x1019},
    {"equ in lower case, hex in lower case", "next equ $100d", "next", 0x100D},
    {"EQU without $", "msg Equ 101B", "msg", 0x101B},
    {"equals sign", "screen = $FF00", "screen", 0xFF00},
    {"address first", "1019 done", "done", 0x1019},
    {"address first with $", "$ff08 kbd_status", "kbd_status", 0xFF08},
    {"blanks around", "  \tloop.1   EQU   $0002  ", "loop.1", 0x0002},
    {"label with _ and @", "_start@ = $1000", "_start@", 0x1000},
};

TEST(BatchSymbols, ReadsTheUsualForms) {
    for (const SymbolCase& c : symbol_cases) {
        SymbolTable table;
        std::istringstream in(std::string("\n") + c.line + "\n");
        EXPECT_EQ(read_symbols(in, table), 0) << c.name;
        EXPECT_EQ(table.value_of(c.label), c.value) << c.name;
        ASSERT_NE(table.name_at(c.value), nullptr) << c.name;
        EXPECT_EQ(*table.name_at(c.value), c.label) << c.name;
    }
}

TEST(BatchSymbols, NamesTheFirstBadLine) {
    const char* bad_lines[] = {
        "done EQU",          // no value
        "done EQU $12345",   // beyond 16 bits
        "done EQU $12G4",    // not hexadecimal
        "1done EQU $1000",   // a label starts with no digit
        "1000 2000",         // no label
        "done: EQU $1000",   // a colon is not part of a label
        "done EQU $1000 x",  // something after the value
        "; a comment",
    };
    for (const char* line : bad_lines) {
        SymbolTable table;
        std::istringstream in(std::string("a EQU $1\n\n") + line + "\nb EQU $2\n");
        EXPECT_EQ(read_symbols(in, table), 3) << line;
    }
}

TEST(BatchSymbols, AnAddressKeepsItsFirstNameAndANameItsLastValue) {
    SymbolTable table;
    std::istringstream in("start EQU $1000\nentry EQU $1000\nstart EQU $2000\n");
    ASSERT_EQ(read_symbols(in, table), 0);
    EXPECT_EQ(table.value_of("start"), 0x2000);
    EXPECT_EQ(table.value_of("entry"), 0x1000);
    EXPECT_EQ(*table.name_at(0x1000), "start");
    EXPECT_EQ(table.value_of("START"), std::nullopt) << "names keep their case";
}

}  // namespace

