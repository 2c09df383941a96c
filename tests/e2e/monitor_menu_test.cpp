// The Monitor pull-down itself.
#include <gtest/gtest.h>

#include "harness/monitor_session.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

TEST(MonitorMenu, PullDownShowsNineEntriesAndEscChangesNothing) {
    const char* const entries[] = {"Execute        ", "Disassemble    ", "Fill memory    ",
                                   "Move memory    ", "Dump memory    ", "Cycles Counter ",
                                   "Modify Register", "Modify memory  ", "Show Interrupts"};
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // Both status rows are kept as one string, so the check after Esc catches a change in either
    // of them.
    std::string status_before = s.row(22) + s.row(23);
    s.type("m");
    s.press(Key::enter);
    // Rows go out top to bottom: the box's bottom corner comes last.
    ASSERT_TRUE(s.wait_text(12, 41, "╛")) << s.screen();
    // The box takes rows 2 to 12 and columns 23 to 41, which leaves rows 3 to 11 for the nine
    // entries. Its top edge lies on row 2, over the menu bar's own bottom frame.
    EXPECT_EQ(s.text(2, 23, 19), "╒═════════════════╕");
    EXPECT_EQ(s.text(12, 23, 19), "╘═════════════════╛");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.text(3 + i, 25, 15), entries[i]) << "entry " << i;
        // Comparing with i == 0 checks both sides: the first entry is highlighted and the other
        // eight are not.
        EXPECT_EQ(s.reverse_span(3 + i, 25, 15), i == 0) << "entry " << i;
        EXPECT_EQ(s.text(3 + i, 23, 1), "│") << "entry " << i;
    }
    s.press(Key::up);
    ASSERT_TRUE(s.wait_until([&] { return s.reverse_span(11, 25, 15); })) << "up from the first entry wraps";
    s.press(Key::down);
    ASSERT_TRUE(s.wait_until([&] { return s.reverse_span(3, 25, 15); })) << "down from the last entry wraps";

    std::string menu_bar_bottom = "╘";
    // "═" is several bytes in UTF-8, so std::string's count-and-character constructor cannot build
    // this row.
    for (int i = 0; i < 78; ++i) menu_bar_bottom += "═";
    menu_bar_bottom += "╛";
    s.press(Key::esc);
    // The work window is restored first, then the menu bar's frame.
    ASSERT_TRUE(s.wait_until([&] {
        for (int r = 3; r <= 12; ++r)
            if (s.text(r, 23, 19) != std::string(19, ' ')) return false;
        return s.text(2, 0, 80) == menu_bar_bottom;
    })) << s.screen();
    EXPECT_EQ(s.row(22) + s.row(23), status_before);
    EXPECT_EQ(highlighted_menu_entry(s), 2);

    // After a command the menu bar is active again, not the pull-down.
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::show_interrupts));
    ASSERT_TRUE(s.wait_text(15, 31, "RESET : $0000")) << s.screen();
    s.type(" ");
    ASSERT_TRUE(s.wait_until([&] { return s.text(15, 31, 5) != "RESET"; })) << s.screen();
    // That something stays away cannot be waited for, so the screen gets time to show a pull-down
    // that wrongly reopens.
    s.settle(100);
    EXPECT_EQ(s.text(3, 25, 7), "       ") << "the pull-down does not come back";
    // The menu bar answers to F by moving to File, entry 0, which shows that it has the keys
    // again.
    s.type("f");
    EXPECT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 0; })) << s.screen();
}
