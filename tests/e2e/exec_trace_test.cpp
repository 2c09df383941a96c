// Trace mode: continuous listing until Esc, with a question at every
// unrecognised opcode.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Traces short programs poked at $3000 and judges each run by what the terminal shows. A test
// pokes the bytes, selects run mode 1, starts execution at an address and answers the question box
// that halts the trace at an unknown opcode. While the box stands, the listing rows and the cycle
// total can be read at rest. Later runs in mode 0 show what the trace left behind.
bool question_shown(const TerminalSession& s) {
    return s.text(12, 26, 27) == "Illegal opcode encountered." && s.text(13, 26, 27) == "      Continue ? (y/n)     ";
}

}  // namespace

// The three unknown bytes take the answers y, N and n in turn: 3001 and 3003 are stepped over,
// 3004 ends the trace. The code from 3005 on is then started by its own addresses.
TEST(Trace, AsksAtUnknownOpcodesAndRunsUntilEsc) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // BRA with offset FE goes back 2 from 3007 to 3005, so the loop has no way out by itself and
    // the LDA behind it needs a separate start.
    ASSERT_TRUE(poke_memory(s, 0x3000, {
                                           0x12,        // 3000 NOP
                                           0x01,        // 3001 (unknown)
                                           0x12,        // 3002 NOP
                                           0x01,        // 3003 (unknown)
                                           0x01,        // 3004 (unknown)
                                           0x20, 0xFE,  // 3005 BRA *
                                           0xB6, 0xFF, 0x08,  // 3007 LDA $FF08
                                       }))
        << s.screen();
    ASSERT_TRUE(select_run_mode(s, 1));
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::execute));
    ASSERT_TRUE(s.wait_text(9, 61, "╛")) << s.screen();
    EXPECT_EQ(s.text(8, 31, 25), "Start at memory location:");
    // The label fills columns 31 to 55, so the four-digit field starts at 56.
    EXPECT_TRUE(s.reverse_span(8, 56, 4)) << "the field covers the blank after the colon";
    EXPECT_FALSE(s.reverse(8, 55));
    EXPECT_TRUE(s.wait_until([&] { return s.cursor_visible() && s.cursor_row() == 8 && s.cursor_column() == 56; }));
    s.type("3000\r");

    ASSERT_TRUE(s.wait_until([&] { return question_shown(s) && s.text(14, 53, 1) == "╛"; })) << s.screen();
    EXPECT_TRUE(s.reverse_span(12, 26, 27));
    EXPECT_EQ(s.text(11, 25, 1), "╒");
    EXPECT_EQ(s.text(listing_screen_row(2), 1, 5), "3001:");
    EXPECT_EQ(s.text(listing_screen_row(2), 26, 3), "fcc");
    s.type("y");
    // The box looks the same for 3001 and 3003, so question_shown alone could pass on the old one;
    // the new listing row proves that the trace moved on.
    ASSERT_TRUE(s.wait_until([&] { return question_shown(s) && s.text(listing_screen_row(4), 1, 5) == "3003:"; }))
        << "y steps over the byte: 3002 is listed next\n" << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(3), 1, 5), "3002:");
    EXPECT_EQ(s.text(listing_screen_row(3), 26, 3), "nop");
    s.type("N");
    ASSERT_TRUE(s.wait_until([&] { return question_shown(s) && s.text(listing_screen_row(5), 1, 5) == "3004:"; }))
        << "upper-case N continues\n" << s.screen();
    // Read while the box stands, so the comparison after n shows whether the byte added cycles.
    std::string cycles = shown_total_cycles(s);
    s.type("n");
    ASSERT_TRUE(s.wait_until([&] { return !question_shown(s); })) << s.screen();
    s.settle();
    EXPECT_EQ(shown_pc(s), "3004") << "n ends the trace on the byte";
    EXPECT_EQ(shown_total_cycles(s), cycles) << "and counts nothing for it";

    // An endless loop runs until Esc; other keys are dropped.
    ASSERT_TRUE(execute_from(s, "3005"));
    // PC reads 3005 on each pass of the loop, so only the growing cycle total shows that it runs.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "3005" && shown_total_cycles(s) != cycles; }))
        << s.screen();
    s.type("x");
    std::string seen = shown_total_cycles(s);
    ASSERT_TRUE(s.wait_until([&] { return shown_total_cycles(s) != seen; })) << "x does not stop it";
    s.press(Key::esc);
    s.settle(300);
    std::string stopped = shown_total_cycles(s);
    s.settle(300);
    EXPECT_EQ(shown_total_cycles(s), stopped) << "Esc stopped the trace\n" << s.screen();
    EXPECT_FALSE(question_shown(s));

    // The x typed during the trace never reached the simulated keyboard.
    ASSERT_TRUE(select_run_mode(s, 0));
    ASSERT_TRUE(execute_from(s, "3007"));
    // The LDA takes three bytes, 3007 to 3009, so PC at 300A means A already holds what $FF08
    // gave.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "300A"; })) << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=00") << "no key is ready at $FF08";
    s.press(Key::esc);
}

// The listing position outlives a run and a change of run mode: 3000 keeps row 1 and the next run
// starts in row 2 instead of writing over it.
TEST(Trace, AfterTheAnswerNTheNextListingGoesBelowTheFccLine) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(poke_memory(s, 0x3000, {
                                           0x01,  // 3000 (unknown)
                                           0x12,  // 3001 NOP
                                       }))
        << s.screen();
    ASSERT_TRUE(select_run_mode(s, 1));
    ASSERT_TRUE(execute_from(s, "3000"));
    ASSERT_TRUE(s.wait_until([&] { return question_shown(s); })) << s.screen();
    s.type("n");
    ASSERT_TRUE(s.wait_until([&] { return !question_shown(s); })) << s.screen();

    ASSERT_TRUE(select_run_mode(s, 0));
    ASSERT_TRUE(execute_from(s, "3001"));
    ASSERT_TRUE(s.wait_until([&] { return s.text(listing_screen_row(2), 1, 5) == "3001:"; })) << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(1), 1, 5), "3000:") << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(1), 26, 3), "fcc") << "the fcc line stays";
    s.press(Key::esc);
}
