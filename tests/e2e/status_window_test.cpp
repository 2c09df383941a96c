// The status window's second row: a cycle total of any length is shown
// whole, with the mode after it.
#include <gtest/gtest.h>

#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

TEST(StatusWindow, LongTotalsAreShownWholeBeforeTheMode) {
    struct Case {
        const char* entry;
        const char* row_start;
    };
    const Case cases[] = {
        {"123456", "Total Cycles: 123456STATUS: Step "},    // fills the 20 columns before the mode
        {"1234567", "Total Cycles: 1234567 STATUS: Step "},  // one longer: the mode moves right
        {"-999999", "Total Cycles: -999999 STATUS: Step "},
        {"5", "Total Cycles: 5     STATUS: Step "},          // back at column 20, the rest blanked
    };
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    for (const Case& c : cases) {
        ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::cycles_counter));
        ASSERT_TRUE(s.wait_until([&] { return s.cursor_visible(); })) << s.screen();
        s.type(std::string(c.entry) + "\r");
        std::string expected = c.row_start;
        ASSERT_TRUE(s.wait_until([&] { return s.text(23, 0, static_cast<int>(expected.size())) == expected; }))
            << c.entry << "\n" << s.screen();
        EXPECT_EQ(s.text(23, 67, 8), "00000000") << c.entry;
        EXPECT_EQ(s.text(23, 40, 20), std::string(20, ' ')) << c.entry;
    }
}
