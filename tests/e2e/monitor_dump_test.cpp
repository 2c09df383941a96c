// Dump memory: the start dialog, the page layout, the character column and
// paging with wrap-around.
#include <gtest/gtest.h>

#include <string>

#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Dump line L at screen row 4 + L from column 4; byte k's digits at column
// 12 + 3k, its character at column 61 + k.
constexpr int first_line = 4;

// Waits until the title is gone, so that the keys a test sends next do not meet the open dump.
bool close_dump(TerminalSession& s) {
    s.press(Key::esc);
    return s.wait_until([&] { return s.text(0, 30, 5) != "M E M"; });
}

}  // namespace

TEST(MemoryDump, PageLayoutAndCharacterColumn) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // The character column: $00-$1F and $7F as dots, every other byte as itself.
    ASSERT_TRUE(poke_memory(s, 0x1000, {0x00, 0x1F, 0x20, 0x41, 0x7E, 0x7F, 0x80, 0xFF, 0x0D, 0x61, 0xDB}))
        << s.screen();

    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::dump_memory));
    // The cursor in the input field shows that the dialog is ready for keys; column 41 is the
    // prompt's column 34 plus its 7 characters.
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 41; })) << s.screen();
    EXPECT_EQ(s.text(11, 34, 7), "Start: ");
    EXPECT_EQ(s.text(10, 34, 11), "Memory DUMP");
    EXPECT_EQ(s.text(9, 32, 1), "╒");
    EXPECT_EQ(s.text(12, 46, 1), "╛");
    EXPECT_TRUE(s.reverse_span(11, 41, 4));
    EXPECT_FALSE(s.reverse(11, 40));
    EXPECT_TRUE(s.cursor_visible());
    s.type("1000\r");
    // The box's last corner stands for the whole page: once it is there, the rows above are
    // checked without waiting.
    ASSERT_TRUE(s.wait_text(20, 79, "╛")) << s.screen();
    EXPECT_FALSE(s.cursor_visible());
    EXPECT_EQ(s.text(0, 30, 21), "M E M O R Y   D U M P");
    EXPECT_TRUE(s.reverse_span(0, 30, 21));
    EXPECT_EQ(s.text(2, 4, 73), "Address 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F   0123456789ABCDEF");
    EXPECT_TRUE(s.reverse_span(2, 4, 73));
    EXPECT_EQ(s.text(1, 1, 4), "    ") << "the title covers the menu bar";
    EXPECT_EQ(s.text(3, 0, 1), "╒");
    // The character column follows code page 437: $80 is Ç, $DB is █ and $FF a no-break space. $DB
    // is byte 10, so its digits stand at column 42 and its character at column 71. The five bytes
    // after it were not poked and show as 00 and dots.
    EXPECT_EQ(s.text(first_line, 4, 73),
              "  1000: 00 1F 20 41 7E 7F 80 FF 0D 61 DB 00 00 00 00 00  .. A~.Ç\u00A0.a█.....");
    EXPECT_EQ(s.text(first_line + 1, 4, 7), "  1010:");
    // Sixteen lines of 16 bytes make a page of $100, so the last line is the start plus $F0.
    EXPECT_EQ(s.text(first_line + 15, 4, 7), "  10F0:");
    EXPECT_FALSE(s.reverse(first_line, 4));

    s.type(" ");
    // Waits for the last line rather than the first, which may change while older lines still
    // stand below it.
    ASSERT_TRUE(s.wait_text(first_line + 15, 4, "  11F0:")) << s.screen();
    EXPECT_EQ(s.text(first_line, 4, 7), "  1100:");
    s.press(Key::down);
    ASSERT_TRUE(s.wait_text(first_line + 15, 4, "  12F0:")) << "an arrow pages too\n" << s.screen();
    ASSERT_TRUE(close_dump(s)) << s.screen();
    ASSERT_TRUE(s.wait_text(1, 1, "File")) << s.screen();
    EXPECT_EQ(s.text(first_line, 4, 7), "       ") << "the dump window is erased";
}

TEST(MemoryDump, WrapsPastFFFFAndShowsTheVectorShadow) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(poke_memory(s, 0xFFF8, {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF})) << s.screen();
    ASSERT_TRUE(poke_memory(s, 0x0000, {0x01, 0x02})) << s.screen();

    ASSERT_TRUE(open_dump(s, "FFF8")) << s.screen();
    // Byte 8 of this line is $FFF8 + 8, which wraps to $0000, where 01 02 was poked. The 55 cells
    // end before the character column.
    EXPECT_EQ(s.text(first_line, 4, 55), "  FFF8: F8 F9 FA FB FC FD FE FF 01 02 00 00 00 00 00 00");
    EXPECT_EQ(s.text(first_line + 1, 4, 7), "  0008:");
    s.type("x");
    // The next page starts at $FFF8 + $100, wrapped to $00F8, and its last line is $F0 further on.
    ASSERT_TRUE(s.wait_text(first_line + 15, 4, "  01E8:")) << s.screen();
    EXPECT_EQ(s.text(first_line, 4, 7), "  00F8:");
    ASSERT_TRUE(close_dump(s));

    // Also shows that an address may be typed in lower case.
    ASSERT_TRUE(open_dump(s, "ff00")) << s.screen();
    // The poked bytes start at $FFF8, the middle of the line for $FFF0.
    EXPECT_EQ(s.text(first_line + 15, 4, 55), "  FFF0: 00 00 00 00 00 00 00 00 F8 F9 FA FB FC FD FE FF");
    s.type("\r");
    ASSERT_TRUE(s.wait_text(first_line, 4, "  0000: 01 02")) << "after $FF00 the next page is $0000\n" << s.screen();
    ASSERT_TRUE(close_dump(s));

    ASSERT_TRUE(open_dump(s, "")) << s.screen();
    EXPECT_EQ(s.text(first_line, 4, 13), "  0000: 01 02") << "an empty address dumps from $0000";
    ASSERT_TRUE(close_dump(s));
}
