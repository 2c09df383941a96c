// The Dos command: one command line, or the interactive shell, and back.
#include <gtest/gtest.h>

#include "harness/files_fixture.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

namespace {

// The last row holding the text: the terminal's own screen keeps what
// earlier commands wrote.
int row_with(const TerminalSession& s, const std::string& text) {
    // The search runs from the bottom row up, so the newest of several equal texts is found.
    for (int r = 24; r >= 0; --r)
        if (s.row(r).find(text) != std::string::npos) return r;
    // -1 is smaller than any row number, so callers must test for it before comparing rows.
    return -1;
}

// The cursor has to stand at the start of the field, row 13 and column 24, before the caller
// types; the label alone could appear earlier.
bool open_dos_dialog(TerminalSession& s) {
    s.type("d");
    s.press(Key::enter);
    return s.wait_until(
        [&] { return s.text(11, 24, 17) == "Type DOS command:" && s.cursor_row() == 13 && s.cursor_column() == 24; });
}

// Waits until the output line is followed by the prompt for Enter.
bool wait_prompt_after(TerminalSession& s, const std::string& output) {
    return s.wait_until(
        [&] {
            int line = row_with(s, output);
            // Without the test for line >= 0, a missing output line would give -1 and any prompt
            // would pass. A prompt left from an earlier command lies above the new output and does
            // not count.
            return line >= 0 && row_with(s, "Hit <return>.") > line;
        },
        4000);
}

// After the command: Enter brings back the rebuilt screen.
void expect_screen_rebuilt(TerminalSession& s, const std::string& status) {
    s.press(Key::enter);
    // The status line is awaited first, as the sign that the screen is being redrawn. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(s.wait_text(22, 0, status, 4000)) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 4; })) << "Dos stays chosen\n" << s.screen();
    // Rows 3 to 21 must be blank across all 80 columns, so that no command output remains between
    // the menu and the status lines.
    for (int r = 3; r <= 21; ++r) EXPECT_EQ(s.row(r), std::string(80, ' ')) << "row " << r << "\n" << s.screen();
    EXPECT_TRUE(s.reverse_span(22, 0, 80));
    EXPECT_TRUE(s.reverse_span(23, 0, 80));
    EXPECT_FALSE(s.cursor_visible());
}

}  // namespace

// Registers and memory are given known contents before the command: the registers from a state
// file, $2000 up from a program file. Both are compared again once the screen is back.
TEST(FilesShell, RunsACommandLineAndKeepsTheMachine) {
    TemporaryDirectory directory;
    directory.write("state.bin", {0xD0, 0x12, 0x34, 0x00, 0x20, 0x00, 0x00, 0x00, 0x80, 0x00, 0x7F, 0xFF, 0xC0, 0x00});
    std::vector<uint8_t> program = patterned_bytes(300, 5);
    directory.write("prog.bin", program);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    choose_file_command(s, FileCommand::restore_state);
    ASSERT_TRUE(wait_field(s, 6, 6)) << s.screen();
    s.type("state.bin\r");
    // Two-byte registers are stored high byte first in state.bin, so 20 00 is expected as 2000.
    const std::string status = status_registers(0x12, 0x34, 0x00, 0xD0, 0x2000, 0x0000, 0x8000, 0x7FFF, 0xC000);
    ASSERT_TRUE(s.wait_text(22, 0, status)) << s.screen();
    ASSERT_TRUE(load_program_file(s, "prog.bin", "2000", 300)) << s.screen();

    ASSERT_TRUE(open_dos_dialog(s)) << s.screen();
    EXPECT_EQ(s.text(10, 23, 34), "╒════════════════════════════════╕");
    EXPECT_EQ(s.text(14, 23, 34), "╘════════════════════════════════╛");
    EXPECT_TRUE(s.reverse_span(13, 24, 32)) << "the command field";
    EXPECT_TRUE(s.cursor_visible());
    // one-42 can only appear if a shell worked out 6*7, since the typed text does not contain it.
    // The second echo writes to standard error, which must reach the terminal too.
    s.type("echo one-$((6*7)); echo two >&2\r");
    ASSERT_TRUE(wait_prompt_after(s, "two")) << s.screen();
    int first = row_with(s, "one-42");
    int second = row_with(s, "two");
    int hit = row_with(s, "Hit <return>.");
    ASSERT_GE(first, 0) << "the shell ran the line\n" << s.screen();
    EXPECT_EQ(second, first + 1) << s.screen();
    EXPECT_EQ(hit, second + 2) << "a line end, then the prompt on a line of its own\n" << s.screen();
    EXPECT_EQ(s.row(hit).rfind("Hit <return>.", 0), 0u) << s.screen();
    EXPECT_EQ(row_with(s, "Type exit"), -1) << "no interactive shell for a typed line";
    s.settle(200);
    // The status line would show A=12 if the screen came back without waiting for Enter.
    EXPECT_EQ(row_with(s, "A=12"), -1) << "the program waits for Enter\n" << s.screen();

    expect_screen_rebuilt(s, status);
    // Memory is as the load left it.
    ASSERT_TRUE(save_program_file(s, "back.bin", "2000", "212B", 300)) << s.screen();
    EXPECT_EQ(directory.read("back.bin"), program);
}

// Enter alone in the command field opens a shell that keeps running until it is told to exit.
TEST(FilesShell, AnEmptyLineStartsTheInteractiveShell) {
    TemporaryDirectory directory;
    TerminalSession::Options options;
    options.directory = directory.path();
    // Naming the shell here keeps the test independent of the one set for the user who runs it.
    options.environment = {"SHELL=/bin/sh"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(open_dos_dialog(s)) << s.screen();
    s.press(Key::enter);
    // The notice must be up before the next line is typed, so that the keys go to the shell.
    ASSERT_TRUE(s.wait_until([&] { return row_with(s, "Type exit to return to MORVA.") >= 0; }, 4000)) << s.screen();
    s.type("echo inside > marker; exit\r");
    ASSERT_TRUE(wait_prompt_after(s, "Type exit to return to MORVA.")) << s.screen();
    EXPECT_TRUE(directory.exists("marker")) << "the shell ran in the program's directory";
    // Nothing was loaded or restored in this session, so all registers still read zero.
    expect_screen_rebuilt(s, status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0));

    // A second Dos command works the same after the screen came back.
    ASSERT_TRUE(open_dos_dialog(s)) << s.screen();
    s.type("echo again\r");
    // The first command's prompt may still be on the terminal's own screen, so the new one must
    // stand below the word again.
    ASSERT_TRUE(wait_prompt_after(s, "again")) << s.screen();
    expect_screen_rebuilt(s, status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0));
}
