// Sources assembled into memory: the File menu's load, its error box, and
// the labels they bring to the listings and the address prompts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "harness/exec_session.h"
#include "harness/files_fixture.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> example_bytes(const std::string& name) {
    std::ifstream file(std::string(MORVA_EXAMPLES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The work-window row whose listing line shows the address, or -1.
int listing_row_of(const TerminalSession& s, const std::string& address) {
    for (int row = 1; row <= 17; ++row)
        if (s.text(listing_screen_row(row), 1, 5) == address + ":") return row;
    return -1;
}

// The listing line of the address shows the mnemonic and the operand text,
// drawn up to its cycle text, the last thing written.
bool listed(const TerminalSession& s, const std::string& address, const std::string& mnemonic,
            const std::string& operand) {
    const int row = listing_row_of(s, address);
    if (row < 0) return false;
    const int screen_row = listing_screen_row(row);
    return s.text(screen_row, 26, static_cast<int>(mnemonic.size())) == mnemonic &&
           s.text(screen_row, 36, static_cast<int>(operand.size())) == operand && s.text(screen_row, 52, 1) == "~";
}

// Loads the source from the File menu at its own address and waits for the
// error box's text.
bool load_shows_error(TerminalSession& s, const std::string& name, const std::string& box) {
    choose_file_command(s, FileCommand::load);
    if (!wait_field(s, 7, 5)) return false;
    s.type(name + "\r");
    if (!wait_field(s, 11, 23)) return false;
    s.type("\r");
    return s.wait_text(11, 5, box);
}

}  // namespace

// No ORG: the typed address is the first; the include is found beside the
// source, not in the working directory; END sets PC.
TEST(FilesSource, LoadsAtTheTypedAddressWithItsIncludeAndSetsPcFromEnd) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.file("src"));
    directory.write("src/main.asm", text_bytes("start   ldx   #table\n"
                                               "        include \"table.inc\"\n"
                                               "        end   start\n"));
    directory.write("src/table.inc", text_bytes("table   fcb   1,2,3\n"));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(load_program_file(s, "src/main.asm", "2000", 6)) << s.screen();
    EXPECT_EQ(s.bells(), 0);
    EXPECT_EQ(shown_pc(s), "2000");
    ASSERT_TRUE(save_program_file(s, "back.bin", "2000", "2005", 6)) << s.screen();
    EXPECT_EQ(directory.read("back.bin"), (std::vector<uint8_t>{0x8E, 0x20, 0x03, 0x01, 0x02, 0x03}));
}

TEST(FilesSource, ASourceWithErrorsShowsItsFirstLineWithTheBellAndStoresNothing) {
    TemporaryDirectory directory;
    directory.write("bad.asm", text_bytes("        org   $1000\n        nop\n        lda   #$1234\n        bogus\n"));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(load_shows_error(s, "bad.asm", "  Error in line 3 !!  ")) << s.screen();
    EXPECT_FALSE(s.reverse_span(11, 5, 22));
    EXPECT_EQ(s.text(11, 27, 1), "│") << "the frame stays whole";
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == 1; }));
    ASSERT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }, 6000));

    ASSERT_TRUE(save_program_file(s, "back.bin", "1000", "1000", 1)) << s.screen();
    EXPECT_EQ(directory.read("back.bin"), (std::vector<uint8_t>{0x00})) << "the nop before the error is not stored";
    EXPECT_EQ(shown_pc(s), "0000");
}

// This system's own set has no ASR: the load names the line that uses it.
TEST(FilesSource, ASourceThatUsesAsrIsRefusedOnThisSystemsSet) {
    TemporaryDirectory directory;
    directory.write("halve.asm", text_bytes("        org   $1000\n        asra\n"));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(load_shows_error(s, "halve.asm", "  Error in line 2 !!  ")) << s.screen();
}

// Eight macros, each calling the one before it ten times: 10^8 NOPs, which
// the expansion bound stops at the call in a fraction of a second.
TEST(FilesSource, AMacroBombEndsAtOnceWithItsCallLine) {
    TemporaryDirectory directory;
    std::string bomb = "m0 macro\n nop\n endm\n";
    for (int k = 1; k < 8; ++k) {
        bomb += 'm' + std::to_string(k) + " macro\n";
        for (int call = 0; call < 10; ++call) bomb += " m" + std::to_string(k - 1) + "\n";
        bomb += " endm\n";
    }
    directory.write("bomb.asm", text_bytes(bomb + " m7\n"));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(load_shows_error(s, "bomb.asm", " Error in line 88 !!  ")) << s.screen();
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == 1; }));
}

// greeting.asm: next = $100D, done = $1019. "done" also reads as the
// hexadecimal $00DE: the label wins.
TEST(FilesSource, TheStepListingShowsLabelsAndExecuteTakesOne) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_program_file(s, "greeting.asm", "", 48)) << s.screen();
    EXPECT_EQ(shown_pc(s), "1000") << "END $1000";

    ASSERT_TRUE(execute_from(s, "done")) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return listed(s, "1019", "bra", "done "); })) << s.screen();
    s.press(Key::esc);
    s.settle();

    ASSERT_TRUE(execute_from(s, "next")) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return listed(s, "100D", "lda", ",x+"); })) << s.screen();
    s.type(" ");
    ASSERT_TRUE(s.wait_until([&] { return listed(s, "100F", "beq", "done "); })) << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(listing_row_of(s, "100F")), 52, 2), "~3") << s.screen();
    s.press(Key::esc);
}

// A symbol list on the command line labels a raw image's listing; a label
// longer than the operand's room is cut to 23 characters, and the cycle text
// is written over it at its column as over a long push list.
TEST(FilesSource, ASymbolListLabelsTheDisassemblyAndItsPrompt) {
    TemporaryDirectory directory;
    directory.write("greeting.bin", example_bytes("greeting.bin"));
    directory.write("greeting.sym", text_bytes("start EQU $1000\na_very_long_label_name_xyz EQU $FF01\n"));
    TerminalSession::Options options = in_directory(directory);
    options.arguments = {"-y", "greeting.sym", "greeting.bin@1000"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::disassemble));
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 47; })) << s.screen();
    s.type("start\r");
    ASSERT_TRUE(s.wait_text(20, 74, "╛")) << s.screen();
    EXPECT_EQ(s.text(4, 1, 5), "1000:") << s.screen();
    EXPECT_EQ(s.text(5, 26, 3), "sta");
    EXPECT_EQ(s.text(5, 36, 24), ">a_very_long_lab~5_name ") << s.screen();
    EXPECT_EQ(s.text(7, 36, 8), ">$ff02  ") << "an address without a label stays a number";
    s.press(Key::esc);
}
