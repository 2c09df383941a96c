// The Run menu chooses the mode that Execute starts.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

// The same session goes from the Step mode it starts with to Disk, so the second half depends on
// the selection made in between.
TEST(RunMenu, OpensOnTheCurrentModeWrapsAndKeepsTheModeOnEsc) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("r");
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_text(7, 20, "╛")) << s.screen();
    EXPECT_EQ(s.text(2, 12, 9), "╒═══════╕");
    const char* const names[4] = {"Step ", "Trace", "Disk ", "Run  "};
    // Names are compared with their padding to five cells. Entry i is on screen row 3 + i, so Run,
    // entry 3, is on row 6.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.text(3 + i, 14, 5), names[i]) << "entry " << i;
    EXPECT_TRUE(s.reverse_span(3, 14, 5)) << "the current mode, Step, is highlighted\n" << s.screen();
    s.press(Key::up);
    // Both rows are checked, so a highlight that was added without clearing the old one would
    // fail.
    EXPECT_TRUE(s.wait_until([&] { return s.reverse(6, 14) && !s.reverse(3, 14); })) << "up from Step wraps to Run";
    s.press(Key::down);
    EXPECT_TRUE(s.wait_until([&] { return s.reverse(3, 14) && !s.reverse(6, 14); })) << "down from Run wraps to Step";
    int bells = s.bells();
    s.type("x");
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; })) << "other keys beep";
    // Moves the highlight to Trace before Esc. Otherwise the status would read Step even if Esc
    // took over the highlighted entry.
    s.press(Key::down);
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(3, 14, 5) != "Step "; })) << s.screen();
    EXPECT_EQ(s.text(23, 20, 13), "STATUS: Step ") << "Esc keeps the mode";

    ASSERT_TRUE(select_run_mode(s, 2)) << s.screen();
    s.type("r");
    s.press(Key::enter);
    // Mode 2 is Disk, on row 3 + 2 = 5.
    ASSERT_TRUE(s.wait_until([&] { return s.reverse(5, 14); })) << "reopens on Disk\n" << s.screen();
    EXPECT_FALSE(s.reverse(3, 14));
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(5, 14, 5) != "Disk "; }));

    // Execute in the Disk mode does nothing at all.
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::execute));
    ASSERT_TRUE(s.wait_until([&] { return s.text(3, 25, 7) != "Execute"; })) << s.screen();
    // A dialog that must not appear cannot be waited for, so the test gives it time to show before
    // looking.
    s.settle(300);
    EXPECT_EQ(s.row(8).find("location"), std::string::npos) << "no start-address dialog\n" << s.screen();
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(s.text(23, 0, 15), "Total Cycles: 0");
    EXPECT_FALSE(s.cursor_visible());
}
