// The codes that the simulated keyboard gets for the keys people press
// without thinking: one press, one key, one step.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Every instruction takes the latest key, so each step shows in A the key
// that made it.
const std::vector<uint8_t> key_reader = {
    0xB6, 0xFF, 0x09,  // 1000 lda $ff09
    0xB6, 0xFF, 0x09,  // 1003 lda $ff09
    0xB6, 0xFF, 0x09,  // 1006 lda $ff09
    0x20, 0xF5,        // 1009 bra $1000
};

struct KeyCase {
    const char* name;
    std::string bytes;  // as the terminal sends them; empty for an arrow
    const char* code;   // A after the step, in hexadecimal
};

void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

class KeyCodeInStep : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeInStep, OnePressStepsOneInstructionAndHandsOverItsCode) {
    const KeyCase& key = GetParam();
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(poke_memory(s, 0x1000, key_reader)) << s.screen();
    ASSERT_TRUE(execute_from(s, "1000"));
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1003"; })) << s.screen();

    if (key.bytes.empty())
        s.press(Key::right);
    else
        s.type(key.bytes);
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1006"; })) << key.name << "\n" << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), std::string("A=") + key.code) << key.name;
    s.settle();
    EXPECT_EQ(shown_pc(s), "1006") << key.name << " stepped more than once";
    EXPECT_EQ(shown_total_cycles(s), "10") << key.name;
    s.press(Key::esc);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeInStep,
                         ::testing::Values(KeyCase{"Backspace", "\x7F", "08"}, KeyCase{"CtrlH", "\x08", "08"},
                                           KeyCase{"Enter", "\r", "0D"}, KeyCase{"CtrlJ", "\n", "0A"},
                                           KeyCase{"EAcute", "\xC3\xA9", "82"}, KeyCase{"PoundSign", "\xC2\xA3", "9C"},
                                           KeyCase{"NotInCodePage437", "\xE2\x82\xAC", "00"},
                                           KeyCase{"Letter", "q", "71"}, KeyCase{"Arrow", "", "00"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
