// Start-up, the main menu bar, the status window and leaving the program.
#include <gtest/gtest.h>
#include <signal.h>

#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

TEST(Startup, TitleThenVersionThenMainScreen) {
    TerminalSession s;
    // The bottom right corner is awaited first, so that the checks below do not read a box that is
    // only partly drawn.
    ASSERT_TRUE(s.wait_text(17, 59, "╛", 3000)) << s.screen();
    EXPECT_EQ(s.text(7, 35, 9), "M O R V A");
    EXPECT_EQ(s.text(6, 20, 1), "╒");
    EXPECT_EQ(s.text(6, 59, 1), "╕");
    EXPECT_EQ(s.text(17, 20, 1), "╘");
    EXPECT_EQ(s.text(17, 59, 1), "╛");
    EXPECT_EQ(s.text(11, 37, 5), "B Y :");
    ASSERT_TRUE(s.wait_text(11, 34, "Version 1.0", 6000)) << s.screen();
    EXPECT_EQ(s.text(10, 30, 19), "╒═════════════════╕");
    EXPECT_EQ(s.row(7).find("M O R V A"), std::string::npos) << "the title box is removed first";

    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(s.text(23, 0, 15), "Total Cycles: 0");
    EXPECT_EQ(s.text(23, 20, 13), "STATUS: Step ");
    EXPECT_EQ(s.text(23, 67, 8), "00000000");
    // Each column is checked by itself, so a gap in the reversed bar is reported with its row and
    // column.
    for (int c = 0; c < 80; ++c) {
        EXPECT_TRUE(s.reverse(22, c)) << "row 22 column " << c;
        EXPECT_TRUE(s.reverse(23, c)) << "row 23 column " << c;
    }
    EXPECT_EQ(s.text(0, 0, 1), "╒");
    EXPECT_EQ(s.text(1, 0, 80),
              "│File       Run        Monitor        Breakpoint         Dos       Quit        │");
    EXPECT_EQ(highlighted_menu_entry(s), 0);
    EXPECT_TRUE(s.reverse_span(1, 1, 4));
    EXPECT_FALSE(s.reverse(1, 5)) << "only the entry's text is reversed";
    // The status window ends at row 23; the 25th line stays empty.
    EXPECT_EQ(s.row(24), std::string(80, ' '));
    EXPECT_FALSE(s.cursor_visible());
}

TEST(Startup, KeysTypedDuringTitleReachTheMenuBar) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_text(7, 35, "M O R V A", 3000));
    // The key is sent while the title is still up and no menu bar exists to read it. It must wait
    // in the input and then move the highlight to Quit, entry 5.
    s.type("q");
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 5; })) << s.screen();
}

TEST(MenuBar, KeysMoveTheHighlight) {
    struct Case {
        const char* keys;
        int entry;
    };
    // Entries are numbered from the left: File 0, Run 1, Monitor 2, Breakpoint 3, Dos 4, Quit 5.
    // The escape sequences are the left and right arrow keys.
    const Case cases[] = {
        {"f", 0}, {"F", 0}, {"r", 1}, {"R", 1}, {"m", 2}, {"M", 2}, {"b", 3},
        {"B", 3}, {"d", 4}, {"D", 4}, {"q", 5}, {"Q", 5}, {"\033OD", 5} /* left from File wraps */,
        {"\033OC", 1} /* right from Quit wraps, then right again */,
    };
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    for (const Case& c : cases) {
        // Right is tested from Quit and not from File: the first arrow wraps from 5 to 0 and the
        // second goes on to 1.
        if (std::string(c.keys) == "\033OC") {
            s.type("q");
            s.type("\033OC");
            s.type("\033OC");
        } else {
            // F puts the highlight on entry 0 first, so that no case depends on where the one
            // before it ended.
            s.type("f");
            s.type(c.keys);
        }
        EXPECT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == c.entry; }, 2000))
            << "keys " << c.keys << "\n"
            << s.screen();
    }
    EXPECT_EQ(s.bells(), 0) << "hot keys and arrows do not beep";
}

TEST(MenuBar, OtherKeysOnlyBeep) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("m");
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 2; }));
    const char* const others[] = {"\033OA", "\033OB", "7", "x", "Z", " "};
    // The bell count runs on through the session, so it must equal the number of keys sent so far:
    // one beep for each key.
    int expected = 0;
    for (const char* key : others) {
        s.type(key);
        ++expected;
        EXPECT_TRUE(s.wait_until([&] { return s.bells() == expected; }, 2000)) << "key " << key;
        // The beep shows that the key has been handled, so the highlight can be read now without
        // another wait.
        EXPECT_EQ(highlighted_menu_entry(s), 2) << "key " << key;
    }
}

TEST(MenuBar, EscMovesToQuitThenQuitsWithClearedScreen) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 5; })) << s.screen();
    // The first Esc only moves to Quit. The program has to be still running here, and the second
    // Esc ends it.
    EXPECT_FALSE(s.exited());
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_exit_zero()) << s.exit_status();
    // The program has ended, but its last output may still have to reach the screen that is
    // checked below.
    s.settle(50);
    EXPECT_FALSE(s.alternate_screen());
    for (int r = 0; r < 25; ++r) EXPECT_EQ(s.row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_TRUE(s.cursor_visible());
}

TEST(MenuBar, EnterOnQuitQuits) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("q");
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 5; }));
    // The hot key only selects Quit; leaving takes Enter as well.
    EXPECT_FALSE(s.exited());
    s.press(Key::enter);
    EXPECT_TRUE(s.wait_exit_zero());
}

TEST(MenuBar, ReopensOnTheEntryChosenLast) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("m");
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_row_contains(3, "Execute")) << s.screen();
    s.press(Key::esc);
    // Esc closes the pull-down alone. The highlight must then be on Monitor, entry 2, and not back
    // on File.
    ASSERT_TRUE(s.wait_until([&] { return s.row(3).find("Execute") == std::string::npos; })) << s.screen();
    EXPECT_EQ(highlighted_menu_entry(s), 2) << s.screen();
}

TEST(Terminal, EightyByTwentyFourIsEnough) {
    TerminalSession::Options options;
    // The status window uses rows 22 and 23, the last two of 24, so nothing needs a 25th line.
    options.rows = 24;
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    EXPECT_EQ(s.text(22, 0, 2), "A=");
}

TEST(Terminal, TooSmallIsRefusedWithAMessage) {
    struct Case {
        int rows;
        int columns;
    };
    // The first two sizes miss the limit by a single line or a single column, and the third is too
    // small both ways.
    for (Case c : {Case{23, 80}, Case{25, 79}, Case{10, 40}}) {
        TerminalSession::Options options;
        options.rows = c.rows;
        options.columns = c.columns;
        TerminalSession s(options);
        // A refusal still counts as a normal end, with exit status 0.
        ASSERT_TRUE(s.wait_exit_zero()) << c.rows << "x" << c.columns << " status " << s.exit_status();
        s.settle(30);
        std::string all;
        // On a 40-column terminal the message can run over several rows. Joining just the visible
        // columns of each row puts it together again, so the search finds it across a line break.
        for (int r = 0; r < c.rows; ++r) all += s.row(r).substr(0, static_cast<size_t>(c.columns));
        EXPECT_NE(all.find("at least 80 columns by 24 lines"), std::string::npos) << s.screen();
        EXPECT_FALSE(s.alternate_screen());
    }
}

TEST(Terminal, LargerTerminalUsesTheTopLeftCorner) {
    TerminalSession::Options options;
    options.rows = 40;
    options.columns = 120;
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    EXPECT_EQ(s.text(0, 79, 1), "╕");
    // The frame ends at column 79, and the screen beyond it is left blank rather than stretched to
    // 120 columns.
    EXPECT_EQ(s.text(0, 80, 1), " ");
}

TEST(Terminal, HangUpEndsTheProgram) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.hang_up();
    EXPECT_TRUE(s.exited());
    EXPECT_EQ(s.exit_status(), 0);
}

TEST(Terminal, SignalsRestoreTheTerminalAndExitZero) {
    // Each signal ends the program, so each one needs a session of its own. Left to their default
    // action, these signals would kill the process and the exit status would not be 0.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        TerminalSession s;
        ASSERT_TRUE(s.wait_for_main_screen());
        s.send_signal(signal_number);
        ASSERT_TRUE(s.wait_exit_zero()) << "signal " << signal_number << " status " << s.exit_status();
        s.settle(30);
        EXPECT_FALSE(s.alternate_screen()) << "signal " << signal_number;
        EXPECT_TRUE(s.cursor_visible()) << "signal " << signal_number;
    }
}

TEST(Terminal, FramesFallBackToLineDrawingWithoutUtf8) {
    TerminalSession::Options options;
    options.environment = {"LANG=C"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    // The double lines become single ones here: the corner is "┌" where a UTF-8 terminal gets "╒".
    EXPECT_EQ(s.text(0, 0, 3), "┌──");
    EXPECT_EQ(s.text(1, 0, 5), "│File");
}
