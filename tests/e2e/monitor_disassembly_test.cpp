// The disassembly listing: dialog, column placement, paging forward and
// wrap-around past $FFFF.
#include <gtest/gtest.h>

#include <string>

#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Listing window at screen row 3: listing line n at row 3 + n.
bool open_listing(TerminalSession& s, const std::string& address) {
    if (!choose_monitor_entry(s, MonitorEntry::disassemble)) return false;
    if (!s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 47; })) return false;
    s.type(address + "\r");
    // Rows go out top to bottom: the listing window's bottom corner comes last.
    return s.wait_text(20, 74, "╛");
}

bool close_listing(TerminalSession& s) {
    s.press(Key::esc);
    return s.wait_until([&] { return s.text(2, 1, 7) != "Address"; });
}

}  // namespace

TEST(DisassemblyListing, ColumnsAndPagingForward) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(poke_memory(s, 0x1000, {
                                           0x86, 0x0A,                    // lda #$0a
                                           0x8E, 0xC0, 0x00,              // ldx #$c000
                                           0x34, 0xFF,                    // pshs pc,u,y,x,dp,b,a,cc
                                           0x10, 0xAE, 0x89, 0x12, 0x34,  // ldy 4660,x
                                       }))
        << s.screen();

    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::disassemble));
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 47; })) << s.screen();
    EXPECT_EQ(s.text(11, 29, 18), "Starting address: ");
    EXPECT_TRUE(s.reverse_span(11, 47, 4));
    EXPECT_EQ(s.text(10, 28, 1), "╒");
    EXPECT_EQ(s.text(12, 51, 1), "╛");
    EXPECT_TRUE(s.cursor_visible());
    s.type("1000\r");
    ASSERT_TRUE(s.wait_text(20, 74, "╛")) << s.screen();
    EXPECT_FALSE(s.cursor_visible());
    EXPECT_EQ(s.text(2, 0, 73), " Address   Codes          Mnemonic  Operand         Number of CPU cycles ");
    EXPECT_TRUE(s.reverse_span(2, 0, 73));
    EXPECT_EQ(s.text(1, 1, 4), "    ") << "the header window covers the menu bar";
    EXPECT_EQ(s.text(3, 0, 1), "╒");
    EXPECT_EQ(s.text(3, 74, 1), "╕");

    struct Line {
        const char* codes;
        const char* mnemonic;
        const char* operand;  // as it stands from column 36 up to column 51
        const char* cycles;
    };
    const Line lines[] = {
        {"1000:     86 0A ", "lda", "#$0a", "~2"},
        {"1002:     8E C0 00 ", "ldx", "#$c000", "~3"},
        {"1005:     34 FF ", "pshs", "pc,u,y,x,dp,b,a,", "~5+"},  // the cycles cover the list's end
        {"1007:     10 AE 89 12 34 ", "ldy", "4660,x", "~6+"},
    };
    auto padded = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
    for (int n = 0; n < 4; ++n) {
        const Line& l = lines[n];
        EXPECT_EQ(s.text(4 + n, 1, 25), padded(l.codes, 25)) << "line " << n;
        EXPECT_EQ(s.text(4 + n, 26, 10), padded(l.mnemonic, 10)) << "line " << n;
        EXPECT_EQ(s.text(4 + n, 36, 16), padded(l.operand, 16)) << "line " << n;
        EXPECT_EQ(s.text(4 + n, 52, 8), padded(l.cycles, 8)) << "line " << n;
    }
    EXPECT_EQ(s.text(4 + 4, 1, 5), "100C:");
    EXPECT_EQ(s.text(4 + 15, 1, 5), "1022:") << "twelve two-byte lines after $100C";

    // The next page starts after the last line and leaves nothing of the longer lines.
    s.press(Key::right);
    ASSERT_TRUE(s.wait_text(19, 1, "1042:")) << "an arrow pages too\n" << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "1024:");
    for (int row = 4; row < 20; ++row) EXPECT_EQ(s.text(row, 10, 50), s.text(4, 10, 50)) << "row " << row;
    ASSERT_TRUE(close_listing(s)) << s.screen();
    ASSERT_TRUE(s.wait_text(1, 1, "File")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "     ") << "the listing window is erased";
}

TEST(DisassemblyListing, WrapsPastFFFFAndReadsTheImageNotTheVectors) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // Through the 6809's view these land in the vector shadow, which the
    // listing does not see.
    ASSERT_TRUE(poke_memory(s, 0xFFF8, {0x86, 0x0A})) << s.screen();
    ASSERT_TRUE(open_listing(s, "FFF0")) << s.screen();
    for (int n = 0; n < 16; ++n) {
        std::string address = hex4(0xFFF0 + 2 * n);
        EXPECT_EQ(s.text(4 + n, 1, 16), address + ":     00 00 ") << "line " << n;
    }
    s.type(" ");
    ASSERT_TRUE(s.wait_text(19, 1, "002E:")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "0010:") << "the next page starts where the wrapped address stands";
    ASSERT_TRUE(close_listing(s));

    ASSERT_TRUE(open_listing(s, "")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "0000:") << "an empty address lists from $0000";
    ASSERT_TRUE(close_listing(s));
}
