// The codes that the simulated keyboard gets for the keys people press
// without thinking: one press, one key, one step.
#include <gtest/gtest.h>

#include <functional>

#include "harness/exec_session.h"
#include "harness/terminal_session.h"

namespace {

// Every instruction takes the latest key, so each step shows in A the key
// that made it.

struct KeyCase {
    const char* name;
    std::function<void(TerminalSession&)> send;
    const char* code;  // A after the step, in hexadecimal
};

void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

class KeyCodeInStep : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeInStep, OnePressStepsOneInstructionAndHandsOverItsCode) {
    const KeyCase& key = GetParam();
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(step_key_reader(s)) << s.screen();

    key.send(s);
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << key.name << "\n" << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), std::string("A=") + key.code) << key.name;
    s.settle();
    EXPECT_EQ(shown_pc(s), "1006") << key.name << " stepped more than once";
    EXPECT_EQ(shown_total_cycles(s), "10") << key.name;
    s.press(Key::esc);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeInStep,
                         ::testing::Values(
                             KeyCase{"Backspace", [](TerminalSession& s) { s.press(Key::backspace); }, "08"},
                             KeyCase{"CtrlH", [](TerminalSession& s) { s.press_control('h'); }, "08"},
                             KeyCase{"Enter", [](TerminalSession& s) { s.press(Key::enter); }, "0D"},
                             KeyCase{"CtrlJ", [](TerminalSession& s) { s.press_control('j'); }, "0A"},
                             KeyCase{"EAcute", [](TerminalSession& s) { s.type_character(U'é'); }, "82"},
                             KeyCase{"PoundSign", [](TerminalSession& s) { s.type_character(U'£'); }, "9C"},
                             KeyCase{"NotInCodePage437", [](TerminalSession& s) { s.type_character(U'€'); }, "00"},
                             KeyCase{"Letter", [](TerminalSession& s) { s.type_character(U'q'); }, "71"},
                             KeyCase{"Arrow", [](TerminalSession& s) { s.press(Key::right); }, "00"},
                             KeyCase{"Delete", [](TerminalSession& s) { s.press(Key::del); }, "00"},
                             KeyCase{"F1", [](TerminalSession& s) { s.press(Key::f1); }, "00"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
