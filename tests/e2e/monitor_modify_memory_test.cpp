// Modify memory: the page editor, its cursor, paging and writes through the
// 6809's view of memory; Show Interrupts reads the vectors it writes.
#include <gtest/gtest.h>

#include <string>

#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Grid window at screen row 3: page line L at row 5 + L, byte k's digits at
// column 9 + 3k, its character at column 58 + k.
constexpr int first_line = 5;
// Two digits and a space per byte: byte 0 starts at column 9 and byte 15 at column 54.
int byte_column(int k) { return 9 + 3 * k; }
// Characters stand side by side, so byte 15 is at column 73, the last column of the heading row.
int char_column(int k) { return 58 + k; }

bool cursor_on(const TerminalSession& s, int offset) {
    return s.cursor_row() == first_line + offset / 16 && s.cursor_column() == byte_column(offset % 16);
}

// The cursor is placed last, after the whole page is drawn.
bool open_editor(TerminalSession& s, const std::string& address) {
    // The menu bar must be active on entry, because the editor is reached through the Monitor
    // menu. An empty address sends Enter alone, which opens the page at 0000.
    if (!choose_monitor_entry(s, MonitorEntry::modify_memory)) return false;
    if (!s.wait_text(11, 27, "Starting address:")) return false;
    s.type(address + "\r");
    return s.wait_until([&] { return s.text(4, 1, 10) == "ADDRESS 00" && cursor_on(s, 0); });
}

}  // namespace

TEST(ModifyMemory, EntriesWriteTheLowByteAndTheValueWindowKeepsOldText) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::modify_memory));
    // The prompt and its space take 18 columns from column 27, so the four-digit field starts at
    // column 45.
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 45; })) << s.screen();
    EXPECT_EQ(s.text(11, 27, 22), "Starting address:     ");
    EXPECT_EQ(s.text(10, 26, 1), "┌");
    EXPECT_EQ(s.text(12, 49, 1), "┘");
    EXPECT_TRUE(s.reverse_span(11, 27, 22));
    EXPECT_TRUE(s.cursor_visible());
    s.type("1000\r");
    ASSERT_TRUE(s.wait_until([&] { return cursor_on(s, 0); })) << s.screen();
    EXPECT_EQ(s.text(4, 1, 73), "ADDRESS 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  0123456789ABCDEF");
    EXPECT_TRUE(s.reverse_span(4, 1, 73));
    EXPECT_FALSE(s.reverse(first_line, 1));
    EXPECT_EQ(s.text(3, 0, 1), "┌");
    EXPECT_EQ(s.text(21, 79, 1), "┘");
    EXPECT_EQ(s.text(first_line, 1, 56), "1000:   00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
    // The last line starts 15 * 16 = F0 bytes after the first: 1000 + F0 = 10F0.
    EXPECT_EQ(s.text(first_line + 15, 1, 5), "10F0:");

    s.press(Key::enter);
    ASSERT_TRUE(s.wait_text(12, 31, "New value:")) << s.screen();
    EXPECT_TRUE(s.reverse_span(12, 31, 18));
    s.type("1234\r");
    ASSERT_TRUE(s.wait_text(first_line, byte_column(0), "34")) << "low byte of 1234\n" << s.screen();
    // The new byte can appear while the box is still there, so the test waits for the grid to
    // cover it before it sends more keys.
    ASSERT_TRUE(s.wait_until([&] { return s.text(12, 31, 10) != "New value:"; })) << "grid covers the box";

    s.press(Key::right);
    s.press(Key::enter);
    // The value field starts at column 42, after "New value:" and a space. Nothing has been typed
    // in this box yet, so the digits found there are those of the entry before.
    ASSERT_TRUE(s.wait_text(12, 42, "1234")) << "earlier text stays\n" << s.screen();
    s.type("5");
    // The 5 replaces only the first digit on the screen, and 234 is left over from before. Enter
    // then stores 05 and not 34, the low byte of 5234.
    ASSERT_TRUE(s.wait_text(12, 42, "5234")) << s.screen();
    s.type("\r");
    ASSERT_TRUE(s.wait_text(first_line, byte_column(1), "05")) << "only the typed text counts\n" << s.screen();

    s.press(Key::right);
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_text(12, 31, "New value:"));
    s.type("\r");
    // Byte 2 was 00 before the entry too, so its value cannot show that Enter was handled. The
    // closed box and the cursor back on offset 2 do that.
    ASSERT_TRUE(s.wait_until([&] { return s.text(12, 31, 10) != "New value:" && cursor_on(s, 2); })) << s.screen();
    EXPECT_EQ(s.text(first_line, byte_column(2), 2), "00") << "an empty entry writes nothing";
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(4, 1, 7) != "ADDRESS"; })) << s.screen();
    EXPECT_FALSE(s.cursor_visible());
    EXPECT_EQ(s.text(1, 1, 4), "File") << "menu bar intact";
}

TEST(ModifyMemory, CharacterColumnShowsControlBytesAsDotsOnly) {
    struct Case {
        uint8_t byte;
        const char* shown;
    };
    // The values sit on both sides of each change: 1F is still a dot and 20 is a real space, while
    // 7F and above show their code page 437 characters and no dot.
    const Case cases[] = {
        {0x00, "."}, {0x0A, "."}, {0x1F, "."}, {0x20, " "}, {0x41, "A"},
        {0x7E, "~"}, {0x7F, "⌂"}, {0x80, "Ç"}, {0xB3, "│"}, {0xFF, "\u00A0"},
    };
    std::vector<uint8_t> bytes;
    for (const Case& c : cases) bytes.push_back(c.byte);
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // All the bytes go to consecutive addresses from 2000, so case k is byte k of the page's first
    // line.
    ASSERT_TRUE(poke_memory(s, 0x2000, bytes)) << s.screen();
    ASSERT_TRUE(open_editor(s, "2000")) << s.screen();
    for (size_t k = 0; k < bytes.size(); ++k) {
        int column = static_cast<int>(k);
        EXPECT_EQ(s.text(first_line, byte_column(column), 2), hex2(cases[k].byte)) << "byte " << hex2(cases[k].byte);
        EXPECT_EQ(s.text(first_line, char_column(column), 1), cases[k].shown) << "byte " << hex2(cases[k].byte);
    }
}

TEST(ModifyMemory, CursorStaysOnThePageAndPagesWrap) {
    struct Move {
        Key key;
        int times;
        int offset;
        const char* what;
    };
    // The moves add up: each row starts from the offset that the row before it left. From 15,
    // fifteen lines down give 15 + 15 * 16 = 255, and one line up gives 239. A key that moved when
    // it should not would therefore also upset the rows after it.
    const Move moves[] = {
        {Key::left, 1, 0, "left on offset 0 stays"},
        {Key::up, 1, 0, "up on the first line stays"},
        {Key::right, 15, 15, "right to the end of the line"},
        {Key::right, 1, 16, "right runs on to the next line"},
        {Key::left, 1, 15, "left runs back to the previous line"},
        {Key::down, 15, 255, "down to the last line"},
        {Key::down, 1, 255, "down on the last line stays"},
        {Key::right, 1, 255, "right on offset 255 stays"},
        {Key::up, 1, 239, "up one line"},
        {Key::home, 1, 239, "other keys do nothing"},
    };
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // FF80 makes the page cross the end of memory: its last line is FF80 + F0 = 10070, cut to 16
    // bits as 0070.
    ASSERT_TRUE(open_editor(s, "FF80")) << s.screen();
    EXPECT_EQ(s.text(first_line, 1, 5), "FF80:");
    EXPECT_EQ(s.text(first_line + 15, 1, 5), "0070:") << "lines wrap past FFFF";
    for (const Move& m : moves) {
        s.press(m.key, m.times);
        EXPECT_TRUE(s.wait_until([&] { return cursor_on(s, m.offset); }, 2000))
            << m.what << ": cursor at " << s.cursor_row() << "," << s.cursor_column();
    }
    // A page is 100 hex bytes, so FF80 becomes 10080, cut to 0080. The cursor still stands on
    // offset 239 from the last move.
    s.press(Key::page_down);
    ASSERT_TRUE(s.wait_until([&] { return s.text(first_line, 1, 5) == "0080:" && cursor_on(s, 239); }))
        << "paging keeps the offset\n" << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(4, 1, 7) != "ADDRESS"; }));

    ASSERT_TRUE(open_editor(s, "")) << s.screen();
    EXPECT_EQ(s.text(first_line, 1, 5), "0000:") << "empty address";
    s.press(Key::page_up);
    // One page below 0000 wraps to FF00, and the next page down must cross the same edge back to
    // 0000.
    ASSERT_TRUE(s.wait_until([&] { return s.text(first_line, 1, 5) == "FF00:" && cursor_on(s, 0); }))
        << s.screen();
    s.press(Key::page_down);
    ASSERT_TRUE(s.wait_text(first_line, 1, "0000:")) << s.screen();
}

TEST(ModifyMemory, VectorWritesShowInShowInterrupts) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::show_interrupts));
    // Rows go out top to bottom: the box's bottom corner comes last.
    ASSERT_TRUE(s.wait_text(16, 44, "╛")) << s.screen();
    const char* const labels[] = {"RESERV: $0000", "SWI3  : $0000", "SWI2  : $0000", "FIRQ  : $0000",
                                  "IRQ   : $0000", "SWI   : $0000", "NMI   : $0000", "RESET : $0000"};
    for (int line = 1; line <= 8; ++line) {
        EXPECT_EQ(s.text(7 + line, 31, 13), labels[line - 1]) << "line " << line;
        EXPECT_TRUE(s.reverse_span(7 + line, 31, 13)) << "line " << line;
    }
    EXPECT_EQ(s.text(7, 30, 1), "╒");
    s.press(Key::left);
    // The box must be gone before poke_memory starts, or its first keys could go to the box and
    // not to the menu bar.
    ASSERT_TRUE(s.wait_until([&] { return s.text(15, 31, 5) != "RESET"; })) << "an arrow closes the box";

    // $FFF2 / $FFF3 for SWI3, $FFFE / $FFFF for RESET.
    ASSERT_TRUE(poke_memory(s, 0xFFF2, {0xAB, 0xCD})) << s.screen();
    ASSERT_TRUE(poke_memory(s, 0xFFFE, {0x12, 0x56})) << s.screen();
    ASSERT_TRUE(open_editor(s, "FFF0")) << s.screen();
    // The editor shows the bytes in address order: AB CD at offsets 2 and 3, 12 56 at offsets 14
    // and 15. The zeros between them show that the two writes touched nothing else on this line.
    EXPECT_EQ(s.text(first_line, 1, 56), "FFF0:   00 00 AB CD 00 00 00 00 00 00 00 00 00 00 12 56 ");
    EXPECT_EQ(s.text(first_line + 1, 1, 5), "0000:");
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(4, 1, 7) != "ADDRESS"; }));

    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::show_interrupts));
    // The 6809 keeps the high byte first, so 12 at FFFE and 56 at FFFF read as $1256.
    ASSERT_TRUE(s.wait_text(15, 31, "RESET : $1256")) << s.screen();
    EXPECT_EQ(s.text(9, 31, 13), "SWI3  : $ABCD");
    EXPECT_EQ(s.text(8, 31, 13), "RESERV: $0000");
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(15, 31, 5) != "RESET"; }));
    EXPECT_EQ(s.text(1, 1, 4), "File");
}
