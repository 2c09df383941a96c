// A terminal resize is never a key, and the screen comes back whole when
// the terminal is large enough again.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/files_fixture.h"
#include "harness/terminal_session.h"

namespace {

// The notice is looked for in row 0 only, so it has to start at the top of the screen and fit on
// one line.
bool notice_shown(const TerminalSession& s) {
    return s.row(0).find("The terminal must be at least 80 columns by 24 lines") != std::string::npos;
}

// This matches only while A and B are shown as 00, so it cannot be used after a step that has
// changed either of them.
bool registers_shown(const TerminalSession& s) {
    return s.text(22, 0, 12) == "A=00  B=00  " && s.text(23, 0, 13) == "Total Cycles:" && s.reverse_span(22, 0, 80);
}

// The top left corner, the last entry and the bottom right corner together show that the bar is
// back over its full width and all three rows.
bool menu_bar_shown(const TerminalSession& s) {
    return s.text(0, 0, 1) == "╒" && s.text(1, 67, 4) == "Quit" && s.text(2, 79, 1) == "╛";
}

// Sizes that a user drags the terminal through: smaller in each direction,
// and larger.
struct SizeCase {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    int rows;
    int columns;
};

// GoogleTest finds this function by the argument's type and prints the name; without it, a failure
// would show the bytes of the struct.
void PrintTo(const SizeCase& size, std::ostream* out) { *out << size.name; }

class ResizeInStep : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResizeInStep, StepsNothingAndTheScreenComesBackWhole) {
    const SizeCase& size = GetParam();
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(step_key_reader(s)) << s.screen();

    s.resize(size.rows, size.columns);
    // The pause keeps the two resizes apart. Without it the program might notice only the second
    // one and never work at the tested size.
    s.settle();
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_until([&] { return registers_shown(s) && menu_bar_shown(s); })) << size.name << "\n" << s.screen();
    EXPECT_EQ(s.text(3, 1, 7), "Address") << size.name << "\n" << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "1000:") << size.name;
    // An unwanted step would show up late, so the screen gets time to change before the old values
    // are checked.
    s.settle();
    EXPECT_EQ(shown_pc(s), "1003") << size.name << ": the resize stepped";
    EXPECT_EQ(shown_total_cycles(s), "5") << size.name;

    s.type("q");
    // The stepped program was waiting for a key. Q takes it from 1003 to 1006 and puts 71, the
    // ASCII code of "q", in A. Had the resize been passed on as a key, A would hold something
    // else.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=71") << size.name << ": the next key is the one handed over";
    s.press(Key::esc);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeInStep,
                         ::testing::Values(SizeCase{"Shorter", 20, 80}, SizeCase{"Narrower", 25, 60},
                                           SizeCase{"Tiny", 8, 30}, SizeCase{"Larger", 30, 100}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(Resize, TooSmallSaysSoAndTwentyFiveLinesBringTheStatusWindowBack) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.resize(20, 80);
    ASSERT_TRUE(s.wait_until([&] { return notice_shown(s); })) << s.screen();
    // The notice gives columns before lines, the other way round from resize().
    EXPECT_NE(s.row(0).find("it is 80 by 20."), std::string::npos) << s.row(0);
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_until([&] { return registers_shown(s) && menu_bar_shown(s); })) << s.screen();
    EXPECT_EQ(s.text(23, 20, 12), "STATUS: Step");

    // The menu bar still follows its keys: the resize was no key either.
    int bells = s.bells();
    s.press(Key::right);
    // Column 12 is the first letter of Run, so the highlight has moved one entry on from File.
    ASSERT_TRUE(s.wait_until([&] { return s.reverse(1, 12); })) << s.screen();
    EXPECT_EQ(s.bells(), bells);
}

TEST(Resize, InRunModeThe6809ReadsNoKeyAndKeepsItsDisplay) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(run_example(s, "echo")) << s.screen();
    s.type("a");
    ASSERT_TRUE(s.wait_text(3, 0, "a")) << s.screen();
    // Each round goes back to 25 by 80, so the display has to survive two resizes in a row, one
    // larger and one too small.
    for (SizeCase size : {SizeCase{"Larger", 30, 100}, SizeCase{"Shorter", 20, 80}}) {
        s.resize(size.rows, size.columns);
        s.settle();
        s.resize(25, 80);
        ASSERT_TRUE(s.wait_until([&] { return registers_shown(s) && s.text(3, 0, 1) == "a"; }))
            << size.name << "\n" << s.screen();
    }
    // Whatever the 6809 had echoed for a resize would stand between the two letters, so "ab" side
    // by side proves that it read nothing.
    s.type("b");
    ASSERT_TRUE(s.wait_text(3, 0, "ab")) << "echo drew nothing for the resizes\n" << s.screen();
    s.press(Key::esc);
}

TEST(Resize, InAFileNameFieldEndsNothingAndTheTypingGoesOn) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5)) << s.screen();
    s.type("gree");
    ASSERT_TRUE(s.wait_text(7, 5, "gree")) << s.screen();
    s.resize(20, 80);
    ASSERT_TRUE(s.wait_until([&] { return notice_shown(s); })) << s.screen();
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_until([&] { return s.text(7, 5, 4) == "gree" && registers_shown(s); })) << s.screen();
    // The field starts at column 5 and holds four characters, so typing goes on at column 9.
    EXPECT_TRUE(wait_field(s, 7, 9)) << "the cursor after the text";
    // The rest of the name is added to the "gree" from before the resize. The file is found only
    // if both halves are kept.
    s.type("ting.bin\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << "the name ended at Enter, not at the resize\n" << s.screen();
    s.type("1000\r");
    EXPECT_TRUE(s.wait_row_contains(11, "48 bytes", 4000)) << "greeting.bin was loaded\n" << s.screen();
}

// Curses takes the terminal's size again when it comes back from a Dos
// command; one left smaller meanwhile must not cut the screen down for good.
TEST(Resize, ATerminalLeftSmallByADosCommandWaitsAndComesBackWhole) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("d");
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 24, 17) == "Type DOS command:"; })) << s.screen();
    // The command prints nothing and ends at once, which leads straight to the prompt to go on.
    s.type("true\r");
    ASSERT_TRUE(s.wait_until([&] { return s.screen().find("Hit <return>.") != std::string::npos; })) << s.screen();
    // The size changes while the prompt still waits, so the program finds the smaller terminal
    // only when Enter brings it back.
    s.resize(20, 80);
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_until([&] { return notice_shown(s); })) << s.screen();
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_until([&] { return registers_shown(s) && menu_bar_shown(s); })) << s.screen();
    // Row 23 is the last one in use, and the first to be lost if the screen had stayed cut to 20
    // lines.
    EXPECT_TRUE(s.reverse_span(23, 0, 80)) << s.screen();

    // Stepping draws its own window, which shows that the program works on as usual after the
    // return and does not just repaint the old screen.
    ASSERT_TRUE(step_key_reader(s)) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return s.text(4, 1, 5) == "1000:"; })) << s.screen();
    s.press(Key::esc);
}

}  // namespace
