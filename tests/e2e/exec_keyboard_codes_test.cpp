// The codes that the simulated keyboard gets for the keys people press
// without thinking: one press, one key, one step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "harness/exec_session.h"
#include "harness/terminal_session.h"
#include "harness/terminal_types.h"

namespace {

// Every instruction takes the latest key, so each step shows in A the key
// that made it.

struct KeyCase {
    // Also the last part of the test name, so it must be unique in the list and use only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Must send exactly one key, since a second one would step again and fail the test.
    std::function<void(TerminalSession&)> send;
    // Two digits, capitals for A to F, because it is compared as text with the register line.
    const char* code;  // A after the step, in hexadecimal
};

// GoogleTest finds this overload by argument type and prints the case by name. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

// The parameter pairs a terminal type with a key. Each pair gets its own session, so no key is
// left over from another case.
class KeyCodeInStep : public ::testing::TestWithParam<std::tuple<const char*, KeyCase>> {};

TEST_P(KeyCodeInStep, OnePressStepsOneInstructionAndHandsOverItsCode) {
    const KeyCase& key = std::get<1>(GetParam());
    TerminalSession s(terminal_type_options(std::get<0>(GetParam())));
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(step_key_reader(s)) << s.screen();

    key.send(s);
    // The program counter moving to $1006 is the sign that the key made its step, and only then is
    // A worth reading.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << key.name << "\n" << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), std::string("A=") + key.code) << key.name;
    // A key sent as several bytes could be taken for several keys. The pause gives an extra step
    // time to show, and then both the program counter and the cycle total must still be those of a
    // single step.
    s.settle();
    EXPECT_EQ(shown_pc(s), "1006") << key.name << " stepped more than once";
    EXPECT_EQ(shown_total_cycles(s), "10") << key.name;
    s.press(Key::esc);
}

// Joins the terminal type and the key, as in a name ending in "_Enter", so that the same key on
// two terminals gives two distinct test names.
std::string case_name(const ::testing::TestParamInfo<KeyCodeInStep::ParamType>& info) {
    return terminal_type_test_name(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

// Combine runs every key on every common terminal type. Characters are expected as code page 437
// codes: é is 82 and the heart is 03. A character outside that page, a key without a character or
// an invalid byte gives 00. A control letter gives its place in the alphabet, so Ctrl-S, the 19th,
// is 13. Terminals often keep Ctrl-S, Ctrl-Q and Ctrl-V for themselves, so these cases show that
// they get through to the program.
INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeInStep,
                         ::testing::Combine(::testing::ValuesIn(common_terminal_types), ::testing::Values(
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
                             KeyCase{"F1", [](TerminalSession& s) { s.press(Key::f1); }, "00"},
                             KeyCase{"DEL", [](TerminalSession& s) { s.type("\x7f"); }, "08"},
                             KeyCase{"Heart", [](TerminalSession& s) { s.type_character(U'\u2665'); }, "03"},
                             KeyCase{"CtrlS", [](TerminalSession& s) { s.press_control('s'); }, "13"},
                             KeyCase{"CtrlQ", [](TerminalSession& s) { s.press_control('q'); }, "11"},
                             KeyCase{"CtrlV", [](TerminalSession& s) { s.press_control('v'); }, "16"},
                             KeyCase{"InvalidByte", [](TerminalSession& s) { s.type("\xff"); }, "00"})),
                         case_name);

}  // namespace
