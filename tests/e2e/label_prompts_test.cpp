// Address prompts with labels known: a long label or LABEL+OFFSET scrolls in
// the field, whose box keeps its size, and a word that is neither a label
// nor hexadecimal is refused; without labels every text reads as before.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/files_fixture.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> example_bytes(const std::string& name) {
    std::ifstream file(std::string(MORVA_EXAMPLES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// greeting.bin at $1000, with two labels from a symbol list.
TerminalSession::Options with_labels(const TemporaryDirectory& directory) {
    directory.write("greeting.bin", example_bytes("greeting.bin"));
    directory.write("greeting.sym", text_bytes("start EQU $1000\na_very_long_label_name_xyz EQU $1010\n"));
    TerminalSession::Options options = in_directory(directory);
    options.arguments = {"-y", "greeting.sym", "greeting.bin@1000"};
    return options;
}

// The Disassembly prompt: a 24-column box at row 10, column 28, its field
// at screen row 11, columns 47 to 50, the frame at column 51.
bool open_disassembly_prompt(TerminalSession& s) {
    return choose_monitor_entry(s, MonitorEntry::disassemble) &&
           s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 47; });
}

// The main screen, with labels known.
class LabelPrompts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.wait_for_main_screen()); }

    TemporaryDirectory directory;
    TerminalSession s{with_labels(directory)};
};

}  // namespace

TEST_F(LabelPrompts, ALongLabelWithAnOffsetScrollsInTheFieldAndIsTaken) {
    ASSERT_TRUE(open_disassembly_prompt(s)) << s.screen();
    s.type("a_very_long_label_name_xyz+2");
    ASSERT_TRUE(s.wait_text(11, 47, "yz+2")) << s.screen();
    EXPECT_EQ(s.text(11, 29, 18), "Starting address: ") << "the prompt stays";
    EXPECT_EQ(s.text(11, 51, 1), "│") << "the box keeps its size";
    EXPECT_EQ(s.text(10, 28, 24), "╒══════════════════════╕");
    s.type("\r");
    ASSERT_TRUE(s.wait_text(20, 74, "╛")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "1012:") << s.screen();
    s.press(Key::esc);
}

TEST_F(LabelPrompts, AWordThatIsNeitherALabelNorHexadecimalIsRefused) {
    ASSERT_TRUE(open_disassembly_prompt(s)) << s.screen();
    s.type("getky\r");
    ASSERT_TRUE(s.wait_text(11, 29, "   Unknown label !!   ")) << s.screen();
    EXPECT_TRUE(s.reverse_span(11, 29, 22));
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == 1; }));
    // The box goes and no listing follows: the menu bar is back.
    ASSERT_TRUE(s.wait_until([&] { return s.row(11).find("Unknown label") == std::string::npos; }, 4000))
        << s.screen();
    s.settle();
    EXPECT_EQ(s.row(2).find("Mnemonic"), std::string::npos) << s.screen();
    EXPECT_EQ(s.row(4).find("000E:"), std::string::npos) << s.screen();

    // Hexadecimal still reads as hexadecimal, a leading $ too.
    ASSERT_TRUE(open_disassembly_prompt(s)) << s.screen();
    s.type("$beef\r");
    ASSERT_TRUE(s.wait_text(20, 74, "╛")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "BEEF:") << s.screen();
    s.press(Key::esc);
}

// Fill memory's box is 35 columns wide at row 9, column 23; its end field
// is on screen row 12. A refused end fills nothing.
TEST_F(LabelPrompts, ARefusedFieldOfSeveralEndsTheCommandOnItsRow) {
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::fill_memory));
    ASSERT_TRUE(s.wait_text(12, 24, "End address (16 bits)      : ")) << s.screen();
    s.type("55\rstart\rnolabel+1\r");
    ASSERT_TRUE(s.wait_text(12, 24, "        Unknown label !!         ")) << s.screen();
    EXPECT_TRUE(s.reverse_span(12, 24, 33));
    EXPECT_EQ(s.text(11, 24, 29), "Starting address (16 bits) : ") << "the other rows stay";
    ASSERT_TRUE(s.wait_until([&] { return s.row(12).find("Unknown label") == std::string::npos; }, 4000));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_memory(s, 0x1000, bytes)) << s.screen();
    std::vector<uint8_t> expected = example_bytes("greeting.bin");
    expected.resize(256);
    bytes.resize(256);
    EXPECT_EQ(bytes, expected) << "nothing filled";
}

TEST(AddressPrompts, WithoutLabelsAWordReadsAsItsHexadecimalLetters) {
    TemporaryDirectory directory;
    directory.write("greeting.bin", example_bytes("greeting.bin"));
    TerminalSession::Options options = in_directory(directory);
    options.arguments = {"greeting.bin@1000"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(open_disassembly_prompt(s)) << s.screen();
    s.type("getky\r");
    ASSERT_TRUE(s.wait_text(20, 74, "╛")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "000E:") << s.screen();
    EXPECT_EQ(s.bells(), 0);
    s.press(Key::esc);
}
