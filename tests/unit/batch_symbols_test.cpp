/*
 * Feeds small symbol listings to read_symbols through string streams, then checks the line numbers
 * it returns and what the SymbolTable answers in both directions, label to value and value to
 * label. One loop runs through a table of accepted spellings and another through a list of
 * malformed lines; the other tests cover comments, linker map sections, redefinition, shared
 * addresses and copying. Both loops build a new table for each line, so a definition cannot carry
 * over and hide a failure in a later case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "batch/symbol_list.h"

namespace {

// One accepted line and the single definition it must give. The test adds the newline to line
// itself; name only labels a failure.
struct SymbolCase {
    const char* name;
    const char* line;
    const char* label;
    uint16_t value;
};

// The base of an unmarked number depends on the form. After EQU, SET or = it is decimal, so 4280
// stays 4280; written first, or in a linker map, it is hexadecimal, so "4280 msg" gives 0x4280. A
// colon after the label is dropped, while a dot, an underscore or @ belongs to it.
const SymbolCase symbol_cases[] = {
    {"EQU", "done EQU $1019", "done", 0x1019},
    {"equ in lower case, hex in lower case", "next equ $100d", "next", 0x100D},
    {"EQU with a bare number is decimal", "msg Equ 4280", "msg", 4280},
    {"EQU with a leading zero is still decimal", "msg EQU 0100", "msg", 100},
    {"equals sign", "screen = $FF00", "screen", 0xFF00},
    {"SET", "DEBUG SET 1", "DEBUG", 1},
    {"set in lower case", "level set $20", "level", 0x20},
    {"label with a colon", "lab: EQU $1000", "lab", 0x1000},
    {"label with a colon before =", "lab: = $1000", "lab", 0x1000},
    {"0x", "start EQU 0x1000", "start", 0x1000},
    {"h suffix", "start EQU 1000h", "start", 0x1000},
    {"&", "count EQU &42", "count", 42},
    {"binary %", "mask = %10000001", "mask", 0x81},
    {"binary b suffix", "mask = 10000001b", "mask", 0x81},
    {"binary 0b", "mask = 0b10000001", "mask", 0x81},
    {"octal @", "mode EQU @17", "mode", 15},
    {"octal o suffix", "mode EQU 17o", "mode", 15},
    {"octal q suffix", "mode EQU 17Q", "mode", 15},
    {"a trailing comment", "done EQU $1019 ; the end", "done", 0x1019},
    {"a comment after the value with no blank", "done EQU $1019;end", "done", 0x1019},
    {"address first", "1019 done", "done", 0x1019},
    {"address first is hexadecimal without $", "4280 msg", "msg", 0x4280},
    {"address first with $", "$ff08 kbd_status", "kbd_status", 0xFF08},
    {"address first with 0x", "0xff08 kbd_status", "kbd_status", 0xFF08},
    {"address first with a comment", "1019 done ; loop", "done", 0x1019},
    {"linker map", "Symbol: START (main.o) = 1000", "START", 0x1000},
    {"linker map with a path and blanks", "Symbol: _exit (lib/my file.o) = FF1A", "_exit", 0xFF1A},
    {"blanks around", "  \tloop.1   EQU   $0002  ", "loop.1", 0x0002},
    {"label with _ and @", "_start@ = $1000", "_start@", 0x1000},
    {"CR LF line end", "done EQU $1019\r", "done", 0x1019},
};

TEST(BatchSymbols, ReadsEveryForm) {
    for (const SymbolCase& c : symbol_cases) {
        SymbolTable table;
        std::istringstream in(std::string("\n") + c.line + "\n");
        EXPECT_EQ(read_symbols(in, table), std::vector<int>{}) << c.name;
        EXPECT_EQ(table.value_of(c.label), c.value) << c.name;
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(table.name_at(c.value), nullptr) << c.name;
        EXPECT_EQ(*table.name_at(c.value), c.label) << c.name;
    }
}

TEST(BatchSymbols, CommentsAndBlankLinesAreNoDefinitions) {
    SymbolTable table;
    std::istringstream in("; lwasm symbols\n* a star comment\n\n   \n\t; indented\na EQU $1\n");
    EXPECT_EQ(read_symbols(in, table), std::vector<int>{});
    EXPECT_EQ(table.value_of("a"), 1);
}

TEST(BatchSymbols, ALineOfNoFormIsSkippedAndTheRestRead) {
    // Most entries miss an accepted form by one detail. The two range cases lie above 65535, the
    // largest 16-bit value: 65536 by one, and $12345 because it needs 17 bits.
    const char* bad_lines[] = {
        "done EQU",            // no value
        "done EQU $12345",     // beyond 16 bits
        "done EQU 65536",      // beyond 16 bits, decimal
        "done EQU $12G4",      // not hexadecimal
        "done EQU 12AB",       // a bare value is decimal
        "done EQU 0x",         // a prefix without digits
        "done EQU %102",       // not binary
        "done EQU 19o",        // not octal
        "done EQU ah",         // a suffixed number starts with a digit
        "1done EQU $1000",     // a label starts with no digit
        "1000 2000",           // no label
        "done EQU $1000 x",    // something after the value
        "Symbol: done = 1000", // a map line names the file
        "Section: code (main.o) load at 1000",               // a section line without its length
        "Section: code (main.o) load at 1000, length 12G4",  // a length that is no number
        "Section: code main.o load at 1000, length 0010",    // no file in brackets
        "# not a comment mark",
    };
    for (const char* line : bad_lines) {
        SymbolTable table;
        std::istringstream in(std::string("a EQU $1\n\n") + line + "\nb EQU $2\n");
        EXPECT_EQ(read_symbols(in, table), std::vector<int>{3}) << line;
        EXPECT_EQ(table.value_of("b"), 2) << line;
    }
}

// A linker map lists its sections before its symbols.
TEST(BatchSymbols, ALinkerMapsSectionLinesAreSkippedSilently) {
    SymbolTable table;
    // Both section lines have the complete form, the second with a blank inside its path, so
    // neither may be reported; an incomplete one is, as the bad lines above show.
    std::istringstream in("Section: code (main.o) load at 1000, length 0024\n"
                          "Section: .bss (lib/my file.o) load at 2000, length 0100\n"
                          "Symbol: START (main.o) = 1000\n");
    EXPECT_EQ(read_symbols(in, table), std::vector<int>{});
    EXPECT_EQ(table.value_of("START"), 0x1000);
    EXPECT_EQ(table.value_of("code"), std::nullopt) << "a section is no label";
}

TEST(BatchSymbols, TheLatestDefinitionWinsEverywhere) {
    SymbolTable table;
    // start and entry share $1000 until start moves to $2000, so $1000 must fall back to entry.
    // loop and again share $3000 to the end, where the later one gives the name.
    std::istringstream in("start EQU $1000\nentry EQU $1000\nstart EQU $2000\nloop EQU $3000\nagain EQU $3000\n");
    ASSERT_EQ(read_symbols(in, table), std::vector<int>{});
    EXPECT_EQ(table.value_of("start"), 0x2000);
    EXPECT_EQ(table.value_of("entry"), 0x1000);
    EXPECT_EQ(*table.name_at(0x2000), "start");
    EXPECT_EQ(*table.name_at(0x1000), "entry") << "the old address of start keeps no stale name";
    EXPECT_EQ(*table.name_at(0x3000), "again") << "a shared address is named by the last label";
    EXPECT_EQ(table.value_of("START"), std::nullopt) << "names keep their case";
}

// A script starts from a copy of the command line's labels: the copy keeps
// every name and which label names a shared address, and outlives its source.
TEST(BatchSymbols, ACopyKeepsTheNamesAndTheirOrder) {
    // Held by pointer so that it can be destroyed before the copy is queried; a copy that still
    // referred to the source's strings would fail then.
    auto source = std::make_unique<SymbolTable>();
    source->define("first", 0x1000);
    source->define("second", 0x1000);
    source->define("moved", 0x1000);
    // moved was the latest label at $1000 and now leaves it, so the name there falls back to
    // second.
    source->define("moved", 0x2000);
    SymbolTable copy;
    copy = *source;
    source.reset();
    EXPECT_EQ(*copy.name_at(0x1000), "second");
    EXPECT_EQ(*copy.name_at(0x2000), "moved");
    EXPECT_EQ(copy.value_of("first"), 0x1000);
    // Moving second away uncovers first, which shows that the copy took over the whole order at
    // $1000 and not just the label on top.
    copy.define("second", 0x3000);
    EXPECT_EQ(*copy.name_at(0x1000), "first");
}

// start goes from $1000 to $2000 and back. Each move must empty the address it leaves, where
// name_at then gives null, and a vacated address must be able to take a name again.
TEST(BatchSymbols, AnAddressLeftByItsOnlyLabelHasNoName) {
    SymbolTable table;
    table.define("start", 0x1000);
    table.define("start", 0x2000);
    EXPECT_EQ(table.name_at(0x1000), nullptr);
    table.define("start", 0x1000);
    EXPECT_EQ(*table.name_at(0x1000), "start");
    EXPECT_EQ(table.name_at(0x2000), nullptr);
}

}  // namespace
