// MORVA at the terminal types and locales people get by default: keys the
// description does not name, bytes that are no character, the control keys
// that the line discipline would take, and descriptions with padding or
// without cursor addressing.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <vector>

#include "harness/exec_session.h"
#include "harness/files_fixture.h"
#include "harness/monitor_session.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"
#include "harness/terminal_types.h"

namespace {

struct Sequence {
    const char* name;
    const char* bytes;
};

// Control sequences that the type's description names no key for.
std::vector<Sequence> unknown_sequences(const std::string& type) {
    std::vector<Sequence> sequences = {
        {"a made-up CSI", "\033[99;9~"},
        {"a made-up CSI after a known prefix", "\033[1;5X"},
        {"a made-up SS3", "\033O5z"},
    };
    if (type != "xterm-256color") {
        sequences.push_back({"Ctrl-Left", "\033[1;5D"});
        sequences.push_back({"Shift-Up", "\033[1;2A"});
        sequences.push_back({"F13 as xterm sends it", "\033[1;2P"});
    }
    if (type == "vt220") {
        sequences.push_back({"F5", "\033[15~"});
        sequences.push_back({"Shift-Tab", "\033[Z"});
    }
    return sequences;
}

class UnknownSequence : public ::testing::TestWithParam<const char*> {};

// Nothing changes but a bell: the field keeps only the digits, Step takes
// no step, and the menu bar neither moves nor quits.
TEST_P(UnknownSequence, MeansNothingInAFieldInStepAndOnTheMenuBar) {
    TerminalSession s(terminal_type_options(GetParam()));
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(poke_memory(s, 0x1000, {0xB6, 0xFF, 0x09, 0xB6, 0xFF, 0x09, 0x20, 0xF8})) << s.screen();
    const std::vector<Sequence> sequences = unknown_sequences(GetParam());

    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::execute));
    ASSERT_TRUE(wait_field(s, 8, 48)) << s.screen();
    int bells = s.bells();
    s.type("10");
    for (const Sequence& sequence : sequences) s.type(sequence.bytes);
    s.type("00");
    ASSERT_TRUE(s.wait_until([&] { return s.text(8, 48, 4) == "1000" && s.cursor_column() == 52; })) << s.screen();
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + static_cast<int>(sequences.size()); }))
        << s.bells() - bells << " bells for " << sequences.size() << " sequences";
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1003"; })) << "Step starts at $1000\n" << s.screen();

    for (const Sequence& sequence : sequences) {
        s.type(sequence.bytes);
        s.settle();
        EXPECT_EQ(shown_pc(s), "1003") << sequence.name << " stepped or ended Step\n" << s.screen();
    }
    s.type("q");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << "the next key steps\n" << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=71");
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 2; })) << s.screen();

    for (const Sequence& sequence : sequences) {
        bells = s.bells();
        s.type(std::string(sequence.bytes) + sequence.bytes);
        EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 2; })) << sequence.name;
        s.settle();
        EXPECT_FALSE(s.exited()) << sequence.name << " quit MORVA";
        ASSERT_EQ(highlighted_menu_entry(s), 2) << sequence.name << "\n" << s.screen();
    }
}

INSTANTIATE_TEST_SUITE_P(Types, UnknownSequence, ::testing::ValuesIn(common_terminal_types),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return terminal_type_test_name(info.param);
                         });

class InvalidByte : public ::testing::TestWithParam<const char*> {};

// A byte that is no character in the locale is one key with code 0, and the
// letter after it is the next key: two keys, two steps.
TEST_P(InvalidByte, IsOneKeyAndTheNextKeyIsUntouched) {
    TerminalSession::Options options;
    options.environment = {std::string("LANG=") + GetParam()};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(step_key_reader(s)) << s.screen();
    s.type("\xff");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << s.screen();
    // Column 0 holds the A, which libvterm may misplace from the line-drawing set.
    EXPECT_EQ(s.text(22, 1, 3), "=00");
    s.type("q");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1000"; })) << "the letter is a key\n" << s.screen();
    s.settle();
    EXPECT_EQ(shown_pc(s), "1000") << "exactly two keys";
}

INSTANTIATE_TEST_SUITE_P(Locales, InvalidByte, ::testing::Values("C.UTF-8", "C"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return terminal_type_test_name(info.param);
                         });

bool flow_control_on(const TerminalSession& s) {
    unsigned modes = 0;
    return s.input_modes(modes) && (modes & IXON) != 0;
}

// The heart is code page 437 code 3 and goes to the program like any key;
// Ctrl-S, Ctrl-Q and Ctrl-V are keys too while MORVA runs, and flow control
// is the terminal's again after it. An unnamed key neither stops the run nor
// reaches the program.
TEST(RunKeys, TheHeartAndFlowControlKeysReachTheProgramAndTheRunGoesOn) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    EXPECT_FALSE(flow_control_on(s)) << "while MORVA runs";
    ASSERT_TRUE(run_example(s, "echo")) << s.screen();
    s.type("A");
    s.type_character(U'\u2665');
    s.type("B");
    s.type("\033[99;9~");  // a key that no description names: nothing for the program, and no stop
    s.press_control('s');
    s.press_control('q');
    s.press_control('v');
    s.type("C");
    ASSERT_TRUE(s.wait_text(3, 0, "A♥B‼◄▬C")) << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();
    s.press(Key::esc);
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_exit_zero()) << s.exit_status();
    EXPECT_TRUE(flow_control_on(s)) << "after quitting";
}

TEST(TerminalTypes, PaddingIsCarriedOutNotPrinted) {
    TerminalSession s(terminal_type_options("vt100"));
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    s.resize(20, 70);
    ASSERT_TRUE(s.wait_until([&] { return s.row(0).find("The terminal must be") != std::string::npos; }))
        << s.screen();
    EXPECT_EQ(s.screen().find("$<"), std::string::npos) << s.screen();
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_text(23, 0, "Total Cycles:")) << s.screen();
    s.press(Key::esc);
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_exit_zero()) << s.exit_status();
    s.settle(50);
    EXPECT_EQ(s.screen().find("$<"), std::string::npos) << s.screen();
}

TEST(TerminalTypes, ATypeThatCannotAddressTheCursorIsRefused) {
    TerminalSession s(terminal_type_options("dumb"));
    ASSERT_TRUE(s.wait_until([&] { return s.exited(); })) << s.screen();
    EXPECT_EQ(s.exit_status(), 2);
    s.settle(50);
    EXPECT_NE(s.screen().find("morva: terminal type \"dumb\" cannot address the cursor"), std::string::npos)
        << s.screen();
}

}  // namespace
