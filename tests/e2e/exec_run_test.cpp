// Run mode: full speed with the program's display and keyboard, until Esc
// or a breakpoint.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Looks at the text alone, which may be there before the frame is complete. A check of the frame
// needs its own wait for a corner.
bool breakpoint_box_shown(const TerminalSession& s) {
    return s.text(11, 29, 22) == "BREAKPOINT ENCOUNTERED";
}

// The four hexadecimal digits of X in the register line on row 22.
std::string shown_x(const TerminalSession& s) { return s.text(22, 28, 4); }

}  // namespace

TEST(Run, ShowsTheProgramsOutputUntilEscAndStopsAtBreakpoints) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_example(s, "greeting")) << s.screen();
    ASSERT_TRUE(select_run_mode(s, 3));
    ASSERT_TRUE(execute_from(s, "1000"));
    ASSERT_TRUE(s.wait_text(12, 30, "Hello from the 6809!")) << "display row 9 is screen row 12\n" << s.screen();
    EXPECT_TRUE(s.cursor_visible()) << "the cursor stays visible while running";
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();
    // The program ends in a branch to itself at $1019, so the program counter is the same whenever
    // Esc arrives. It is waited for separately, as the registers may be redrawn after the cursor
    // is hidden.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1019"; })) << "stopped in BRA *\n" << s.screen();
    EXPECT_EQ(s.text(23, 0, 15), "Total Cycles: 0") << "a run counts no cycles";

    // The inner loop of count_loop starts at $1006 with LEAX 1,X.
    ASSERT_TRUE(load_example(s, "count_loop")) << s.screen();
    ASSERT_TRUE(add_breakpoint_at(s, "1006")) << s.screen();
    // Read before the run starts, so that the bell of the breakpoint is counted.
    int bells = s.bells();
    ASSERT_TRUE(execute_from(s, "1000"));
    // The box covers columns 28 to 51: 22 characters of text and a frame cell on each side, the 24
    // cells checked below.
    ASSERT_TRUE(s.wait_until([&] { return breakpoint_box_shown(s) && s.text(12, 51, 1) == "┘"; })) << s.screen();
    EXPECT_EQ(s.text(10, 28, 1), "┌");
    for (int row = 10; row <= 12; ++row) EXPECT_TRUE(s.reverse_span(row, 28, 24)) << "frame and text reversed, row " << row;
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; }));
    // No key is sent: the box has to close by itself, within a longer limit than the default.
    ASSERT_TRUE(s.wait_until([&] { return !breakpoint_box_shown(s); }, 6000)) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << s.screen();
    EXPECT_EQ(shown_x(s), "0000") << "stopped before LEAX ran";

    // An empty address goes on from the breakpoint: once round the loop.
    ASSERT_TRUE(execute_from(s, ""));
    ASSERT_TRUE(s.wait_until([&] { return breakpoint_box_shown(s); })) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return !breakpoint_box_shown(s); }, 6000)) << s.screen();
    // Both stops are at $1006, so the program counter cannot tell them apart. X can: it goes from
    // 0000 to 0001 when LEAX has run once. This also shows that continuing does not stop at once
    // on the breakpoint it starts from.
    ASSERT_TRUE(s.wait_until([&] { return shown_x(s) == "0001"; })) << s.screen();
    EXPECT_EQ(shown_pc(s), "1006");
}

// Uses two programs in one session: the first shows the order of the keys, the second that SYNC
// holds the program until a key comes.
TEST(Run, KeysReachTheProgramInTypedOrderAndSyncWaitsForThem) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(run_example(s, "echo")) << s.screen();
    s.type("abc\rde");
    // The carriage return puts "de" at the start of the next row. The blank after each piece makes
    // sure that no extra character follows.
    ASSERT_TRUE(s.wait_until([&] { return s.text(3, 0, 4) == "abc " && s.text(4, 0, 3) == "de "; })) << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();

    ASSERT_TRUE(load_example(s, "sync_echo")) << s.screen();
    ASSERT_TRUE(execute_from(s, "1000"));
    // Time for a program that did not wait to draw something, since the absence of output cannot
    // be waited for.
    s.settle(300);
    EXPECT_EQ(s.text(3, 0, 5), "     ") << "the display was cleared and nothing is drawn before a key\n" << s.screen();
    // One key alone comes first, to show that a single press is enough to wake the program. The
    // others follow once it has been echoed.
    s.type("S");
    ASSERT_TRUE(s.wait_text(3, 0, "S ")) << s.screen();
    s.type("ync");
    ASSERT_TRUE(s.wait_text(3, 0, "Sync ")) << s.screen();
    EXPECT_TRUE(s.cursor_visible());
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << "stopped after the SYNC\n" << s.screen();
}
