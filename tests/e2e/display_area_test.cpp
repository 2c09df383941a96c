// The simulated character display: what a 6809 program writes to $FF00
// shows in rows 3 to 21, with its control codes, wrap and scroll.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

TEST(DisplayArea, ControlCodesWrapAndScrollDuringARun) {
    const std::vector<uint8_t> program = {
        0x86, 0x4E,        // 1000 lda #78
        0xC6, 0x11,        // 1002 ldb #17
        0xB7, 0xFF, 0x04,  // 1004 sta $ff04      clear
        0xB7, 0xFF, 0x01,  // 1007 sta $ff01      column 78
        0xF7, 0xFF, 0x02,  // 100A stb $ff02      row 17
        0x86, 0x50,        // 100D lda #'P'
        0xB7, 0xFF, 0x00,  // 100F sta $ff00      P at column 78, row 17
        0xB7, 0xFF, 0x01,  // 1012 sta $ff01      column 80: output follows the cursor
        0x8E, 0x10, 0x30,  // 1015 ldx #text
        0xA6, 0x80,        // 1018 next lda ,x+
        0x27, 0x05,        // 101A beq done
        0xB7, 0xFF, 0x00,  // 101C sta $ff00
        0x20, 0xF7,        // 101F bra next
        0x20, 0xFE,        // 1021 done bra done
    };
    // Q wraps to the last line, LF there scrolls, CR, BS, and a bell.
    const std::vector<uint8_t> text = {'Q', 'R', 0x0A, 'S', 0x0D, 'T', 0x08, 'U', 0x07, 0x00};

    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(poke_memory(s, 0x1000, program)) << s.screen();
    ASSERT_TRUE(poke_memory(s, 0x1030, text)) << s.screen();
    ASSERT_TRUE(select_run_mode(s, 3)) << s.screen();
    int bells_before = s.bells();
    ASSERT_TRUE(execute_from(s, "1000")) << s.screen();

    // Display rows 16, 17 and 18 are screen rows 19, 20 and 21.
    ASSERT_TRUE(s.wait_text(21, 0, "US")) << s.screen();
    EXPECT_EQ(s.text(19, 78, 2), "PQ") << "scrolled up one line";
    EXPECT_EQ(s.text(20, 0, 2), "R ") << "line feed kept the column";
    EXPECT_EQ(s.text(21, 0, 3), "US ") << "carriage return, then backspace over T";
    EXPECT_TRUE(s.wait_until([&] { return s.bells() > bells_before; })) << "code 7 rings the bell";
    s.press(Key::esc);
}

TEST(DisplayArea, OutputInStepModeLeavesTheListingAlone) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_example(s, "greeting")) << s.screen();
    ASSERT_TRUE(execute_from(s, "1000")) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1002"; })) << s.screen();
    // Seven more keys run up to and including the first store to $FF00.
    s.type(std::string(7, ' '));
    ASSERT_TRUE(s.wait_text(12, 30, "H")) << s.screen();
    EXPECT_EQ(s.text(3, 1, 7), "Address") << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "1000:") << "earlier listing lines stay\n" << s.screen();
    EXPECT_EQ(s.text(11, 1, 5), "1011:");
    s.press(Key::esc);
}

namespace {

bool greeting_shown(const TerminalSession& s) { return s.text(12, 30, 20) == "Hello from the 6809!"; }

}  // namespace

// What the program drew stays in view after the run, however it ended, and
// comes back from under every window drawn over it.
TEST(DisplayArea, OutputStaysAfterARunStoppedByEscOrABreakpoint) {
    for (bool by_breakpoint : {false, true}) {
        const char* how = by_breakpoint ? "breakpoint" : "Esc";
        TerminalSession s(examples_options());
        ASSERT_TRUE(s.wait_for_main_screen());
        ASSERT_TRUE(load_example(s, "greeting")) << s.screen();
        if (by_breakpoint) {
            ASSERT_TRUE(add_breakpoint_at(s, "1019")) << s.screen();
        }
        ASSERT_TRUE(select_run_mode(s, 3));
        ASSERT_TRUE(execute_from(s, "1000"));
        if (by_breakpoint) {
            ASSERT_TRUE(s.wait_text(11, 29, "BREAKPOINT ENCOUNTERED")) << s.screen();
        } else {
            ASSERT_TRUE(s.wait_until([&] { return greeting_shown(s); })) << s.screen();
            s.press(Key::esc);
        }
        ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible() && shown_pc(s) == "1019"; }, 6000))
            << how << "\n" << s.screen();
        ASSERT_TRUE(s.wait_until([&] { return s.text(11, 29, 10) != "BREAKPOINT"; }, 6000)) << s.screen();
        s.settle();
        EXPECT_TRUE(greeting_shown(s)) << how << ": after the run\n" << s.screen();
        EXPECT_EQ(s.text(10, 28, 1), " ") << how << ": the box has gone\n" << s.screen();

        // A pull-down over it, closed with Esc.
        s.type("m");
        s.press(Key::enter);
        ASSERT_TRUE(s.wait_until([&] { return s.text(12, 23, 1) == "╘" && !greeting_shown(s); })) << s.screen();
        s.press(Key::esc);
        ASSERT_TRUE(s.wait_until([&] { return greeting_shown(s); })) << how << ": after a menu\n" << s.screen();

        // A command's window over it, and a dialog.
        ASSERT_TRUE(open_dump(s, "1000")) << s.screen();
        s.press(Key::esc);
        ASSERT_TRUE(s.wait_until([&] { return greeting_shown(s); })) << how << ": after a dump\n" << s.screen();
        ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::cycles_counter)) << s.screen();
        ASSERT_TRUE(s.wait_text(11, 32, "Enter new value:")) << s.screen();
        s.type("\r");
        ASSERT_TRUE(s.wait_until([&] { return greeting_shown(s); })) << how << ": after a dialog\n" << s.screen();
    }
}

TEST(DisplayArea, AStepListingGoesBackOnTopOfTheOutput) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_example(s, "greeting")) << s.screen();
    ASSERT_TRUE(select_run_mode(s, 3));
    ASSERT_TRUE(execute_from(s, "1000"));
    ASSERT_TRUE(s.wait_until([&] { return greeting_shown(s); })) << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();

    ASSERT_TRUE(select_run_mode(s, 0));
    ASSERT_TRUE(execute_from(s, "1019"));
    ASSERT_TRUE(s.wait_text(4, 1, "1019:")) << s.screen();
    s.press(Key::esc);
    s.settle();
    // The main loop's repaint keeps the listing that was drawn last.
    EXPECT_EQ(s.text(3, 1, 7), "Address") << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "1019:");
    EXPECT_FALSE(greeting_shown(s)) << s.screen();
}
