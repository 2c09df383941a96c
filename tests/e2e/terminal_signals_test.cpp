// Ctrl-C, Ctrl-\ and Ctrl-Z typed at the keyboard, and signals sent from
// outside: the session is never thrown away, the terminal always restored.
#include <gtest/gtest.h>

#include <csignal>
#include <termios.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// A shell in the terminal, so that MORVA runs as one of its jobs.
TerminalSession::Options in_a_shell() {
    // The fixed prompt gives the tests a text to wait for, both before the first command and after
    // a job has stopped.
    TerminalSession::Options options;
    options.program = "/bin/sh";
    options.environment = {"PS1=shell> "};
    return options;
}

// Samples two opposite corners of the menu box, its Quit entry and a label near the foot of the
// screen. All four must match, so a half redrawn screen does not count as whole.
bool main_screen_whole(const TerminalSession& s) {
    return s.text(0, 0, 1) == "╒" && s.text(1, 67, 4) == "Quit" && s.text(2, 79, 1) == "╛" &&
           s.text(23, 0, 13) == "Total Cycles:";
}

TEST(Signals, CtrlCEndsARunAndKeepsRegistersMemoryAndBreakpoints) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_example(s, "greeting")) << s.screen();
    ASSERT_TRUE(add_breakpoint_at(s, "2000")) << s.screen();
    ASSERT_TRUE(select_run_mode(s, 3));
    ASSERT_TRUE(execute_from(s, "1000"));
    ASSERT_TRUE(s.wait_text(12, 30, "Hello from the 6809!")) << s.screen();
    s.press_control('c');
    // The cursor is hidden once the run has ended, so the registers on the screen are final by
    // then. $1019 lies just below the message text, which starts at $101B.
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible() && shown_pc(s) == "1019"; })) << s.screen();
    EXPECT_FALSE(s.exited());
    // The twenty characters from $101B end at $102E, and $1030 is one past the byte that follows
    // them.
    EXPECT_EQ(s.text(22, 26, 6), "X=1030") << "the registers after the message";

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_memory(s, 0x1000, bytes)) << s.screen();
    EXPECT_EQ(bytes[0], 0x86);
    EXPECT_EQ(bytes[0x1B], 'H') << "the program is still loaded";

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::show));
    ASSERT_TRUE(s.wait_text(8, 34, "1:     $2000")) << s.screen();
    s.type(" ");

    // Ctrl-C never reached the simulated keyboard: nothing is latched.
    ASSERT_TRUE(poke_memory(s, 0x3000, {0xB6, 0xFF, 0x09})) << s.screen();  // 3000 lda $ff09
    ASSERT_TRUE(select_run_mode(s, 0));
    ASSERT_TRUE(execute_from(s, "3000"));
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "3003"; })) << s.screen();
    // A key left over from the run would be read here by its code, which is 03 for Ctrl-C.
    EXPECT_EQ(s.text(22, 0, 4), "A=00");
    s.press_control('c');
    // PC reads 3003 before the key as well, so waiting for that value would succeed at once.
    // Settling first gives a wrong step the time to show.
    s.settle();
    EXPECT_EQ(shown_pc(s), "3003") << "Ctrl-C ends Step as Esc does";
    EXPECT_TRUE(main_screen_whole(s)) << s.screen();
}

TEST(Signals, CtrlCAndCtrlBackslashOnTheMenuBarLeaveMorvaRunning) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    for (char key : {'c', '\\'}) {
        s.press_control(key);
        s.settle();
        EXPECT_FALSE(s.exited()) << "status " << s.exit_status();
        EXPECT_TRUE(main_screen_whole(s)) << s.screen();
    }
    s.type("r");
    ASSERT_TRUE(s.wait_until([&] { return s.reverse(1, 12); })) << "the menu bar still follows its keys";
}

class OutsideSignal : public ::testing::TestWithParam<int> {};

// The modes are read while MORVA runs and again after it ends, so the second reading shows a real
// change back and not a terminal that was left alone throughout.
TEST_P(OutsideSignal, RestoresEchoCanonicalModeAndTheCursorAndExitsZero) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    unsigned modes = 0;
    ASSERT_TRUE(s.local_modes(modes));
    EXPECT_EQ(modes & (ECHO | ICANON), 0u) << "curses runs without echo or line editing";
    s.send_signal(GetParam());
    ASSERT_TRUE(s.wait_exit_zero()) << "status " << s.exit_status();
    // Output written just before the exit may still be on its way, and the cursor and screen
    // checks below depend on it.
    s.settle(30);
    ASSERT_TRUE(s.local_modes(modes));
    // Comparing with both flags demands that each is set; a test for nonzero would pass with one
    // of them alone.
    EXPECT_EQ(modes & (ECHO | ICANON), static_cast<unsigned>(ECHO | ICANON));
    EXPECT_NE(modes & ISIG, 0u);
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_FALSE(s.alternate_screen());
}

// sigabbrev_np is a glibc function that leaves out the SIG, so the case for SIGINT is named INT.
INSTANTIATE_TEST_SUITE_P(Signals, OutsideSignal, ::testing::Values(SIGINT, SIGQUIT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// The process that the session watches here is the shell, so leaving the alternate screen, and not
// an exit, is the sign that MORVA has stopped or quit.
TEST(Signals, CtrlZSuspendsWithTheTerminalRestoredAndFgBringsTheScreenBack) {
    TerminalSession s(in_a_shell());
    ASSERT_TRUE(s.wait_row_contains(0, "shell>")) << s.screen();
    s.type(std::string(MORVA_BINARY) + "\r");
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    s.type("r");  // a state to keep: Run highlighted
    ASSERT_TRUE(s.wait_until([&] { return s.reverse(1, 12); })) << s.screen();

    s.press_control('z');
    ASSERT_TRUE(s.wait_until([&] { return !s.alternate_screen() && s.cursor_visible(); })) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return s.screen().find("shell>") != std::string::npos; })) << s.screen();
    unsigned modes = 0;
    ASSERT_TRUE(s.local_modes(modes));
    EXPECT_NE(modes & ECHO, 0u) << "the shell has its terminal back";
    ASSERT_TRUE(s.input_modes(modes));
    EXPECT_NE(modes & IXON, 0u) << "and its flow control";

    s.type("fg\r");
    // The highlight at column 12 was set before the suspension, so it shows that the old state
    // came back along with the screen.
    ASSERT_TRUE(s.wait_until([&] { return s.alternate_screen() && main_screen_whole(s) && s.reverse(1, 12); }))
        << s.screen();
    ASSERT_TRUE(s.input_modes(modes));
    EXPECT_EQ(modes & IXON, 0u) << "Ctrl-S and Ctrl-Q are keys again";
    // Many terminals send other bytes for the arrow keys when this mode is off, so Right has to
    // wait until it is on.
    EXPECT_TRUE(s.wait_until([&] { return s.keypad_transmit(); })) << "keypad mode is back before the next key";
    s.press(Key::right);
    ASSERT_TRUE(s.wait_until([&] { return s.reverse(1, 23); })) << "Right moved to Monitor\n" << s.screen();
    s.type("q");
    s.press(Key::enter);
    s.settle();
    EXPECT_FALSE(s.alternate_screen()) << "MORVA quit normally";
}

// Curses finds the new size when it comes back, and queues a resize of its
// own: that is no key either, so Step must not step on it.
TEST(Signals, AResizeWhileSuspendedStepsNothingAfterFg) {
    TerminalSession s(in_a_shell());
    ASSERT_TRUE(s.wait_row_contains(0, "shell>")) << s.screen();
    s.type(std::string(MORVA_BINARY) + " -q\r");
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    // Step now waits with PC at $1003, and each key should move it on by one instruction.
    ASSERT_TRUE(step_key_reader(s)) << s.screen();

    s.press_control('z');
    ASSERT_TRUE(s.wait_until([&] { return s.screen().find("shell>") != std::string::npos; })) << s.screen();
    s.resize(30, 100);
    s.settle();
    s.type("fg\r");
    ASSERT_TRUE(s.wait_until([&] { return main_screen_whole(s) && s.text(4, 1, 5) == "1000:"; })) << s.screen();
    s.settle();
    EXPECT_EQ(shown_pc(s), "1003") << "the resize stepped\n" << s.screen();
    s.type("q");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=71") << "the next key is the one handed over";
    s.press(Key::esc);
}

}  // namespace

namespace {

// The last row holding the text: the terminal's own screen keeps what
// earlier commands wrote.
int row_with(const TerminalSession& s, const std::string& text) {
    // Going from the bottom up finds the latest copy of the text on a screen of 25 rows; -1 means
    // that it is nowhere.
    for (int r = 24; r >= 0; --r)
        if (s.row(r).find(text) != std::string::npos) return r;
    return -1;
}

}  // namespace

TEST(Signals, ADosCommandGetsTheUsualCtrlCAndMorvaStays) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("d");
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_text(11, 24, "Type DOS command:")) << s.screen();
    s.type("echo started; sleep 10; echo finished\r");
    // Ctrl-C must arrive while the command is in its sleep; sent sooner, it could reach MORVA
    // instead.
    ASSERT_TRUE(s.wait_until([&] { return row_with(s, "started") >= 0; })) << s.screen();
    s.settle(100);
    s.press_control('c');
    ASSERT_TRUE(s.wait_until([&] { return row_with(s, "Hit <return>.") >= 0; }, 3000))
        << "Ctrl-C ended the command\n" << s.screen();
    // This echo comes after the sleep, so its absence shows that Ctrl-C ended the whole command
    // and not the sleep alone.
    EXPECT_EQ(row_with(s, "finished"), -1);
    EXPECT_FALSE(s.exited());
    // The wait for Return that follows the command: Ctrl-C and Ctrl-\ end
    // nothing there either.
    s.press_control('c');
    s.press_control('\\');
    s.settle(200);
    EXPECT_FALSE(s.exited()) << "status " << s.exit_status();
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_until([&] { return main_screen_whole(s); })) << s.screen();

    // Back in MORVA, Ctrl-C is a key again.
    s.press_control('c');
    s.settle();
    EXPECT_FALSE(s.exited()) << "status " << s.exit_status();
    EXPECT_TRUE(main_screen_whole(s)) << s.screen();
}
