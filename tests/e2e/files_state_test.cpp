// Machine-state files and the working directory through the File menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "harness/files_fixture.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

namespace {

// True means only that the prompt appeared and the name was typed. It returns without waiting for
// the box to close, so a caller can inspect the box or its message while it is still drawn. The
// prompt is compared over 33 cells, trailing blanks included.
bool restore_state(TerminalSession& s, const std::string& name) {
    choose_file_command(s, FileCommand::restore_state);
    if (!wait_field(s, 6, 6) || s.text(5, 6, 33) != "Enter filename to restore from:  ") return false;
    s.type(name + "\r");
    return true;
}

// Waits until the prompt has left row 5, so the main screen can take the next command. The result
// does not tell a written file from a refused one; the caller checks the file and the bells.
bool save_state(TerminalSession& s, const std::string& name) {
    choose_file_command(s, FileCommand::save_state);
    if (!wait_field(s, 6, 6) || s.text(5, 6, 33) != "Enter filename to save STATE to: ") return false;
    s.type(name + "\r");
    return s.wait_until([&] { return s.row(5).find("Enter filename") == std::string::npos; });
}

// The text must have been on the screen before this is called: a row where it has not yet been
// drawn counts as gone at once.
bool box_gone(TerminalSession& s, int row, const std::string& text, int timeout_ms) {
    return s.wait_until([&] { return s.row(row).find(text) == std::string::npos; }, timeout_ms);
}

}  // namespace

// Fourteen register bytes make a file of fifteen, since $0A is stored with a $0D before it. A $0D
// that no $0A follows, as in Y=$0D1A and at the very end in PC=$1A0D, must stay a plain value, and
// $1A must not end the reading.
TEST(FilesState, SaveAndRestoreRoundTrip) {
    TemporaryDirectory directory;
    // CC=$D0 A=$0A (stored as $0D $0A) B=$34 DP=$1A X=$2000 Y=$0D1A U=$8000
    // S=$7FFF PC=$1A0D
    const std::vector<uint8_t> file = {0xD0, 0x0D, 0x0A, 0x34, 0x1A, 0x20, 0x00, 0x0D,
                                       0x1A, 0x80, 0x00, 0x7F, 0xFF, 0x1A, 0x0D};
    directory.write("given.st", file);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    // The name field is checked straight after the typing, which works because restore_state does
    // not wait for the box to close.
    ASSERT_TRUE(restore_state(s, "given.st"));
    EXPECT_TRUE(s.reverse_span(6, 6, 33)) << "the name field\n" << s.screen();
    EXPECT_EQ(s.text(4, 5, 35), "╒═════════════════════════════════╕");
    const std::string restored = status_registers(0x0A, 0x34, 0x1A, 0xD0, 0x2000, 0x0D1A, 0x8000, 0x7FFF, 0x1A0D);
    ASSERT_TRUE(s.wait_text(22, 0, restored)) << "shown at once\n" << s.screen();
    EXPECT_EQ(s.text(23, 0, 15), "Total Cycles: 0");
    // The box has to be gone before the File menu is opened again for the save.
    ASSERT_TRUE(box_gone(s, 5, "Enter filename", 2000)) << s.screen();
    EXPECT_EQ(s.bells(), 0);

    // The registers now hold what the file gave, so equal bytes show that saving expands A=$0A
    // back to $0D $0A and leaves the other $0D bytes alone.
    ASSERT_TRUE(save_state(s, "copy.st")) << s.screen();
    EXPECT_EQ(directory.read("copy.st"), file) << "written byte for byte as it was read";
    EXPECT_EQ(s.bells(), 0) << "a successful save shows nothing";
}

// A good state is restored first, so that the registers hold known values and a failed restore
// that cleared or partly loaded them would show in the status row.
TEST(FilesState, FailuresKeepTheRegisters) {
    TemporaryDirectory directory;
    // Fourteen bytes long, but the closing $0D $0A pair reads as the single value $0A, which
    // leaves thirteen values. A check of the file's size alone would accept it.
    directory.write("short.st", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x0D, 0x0A});
    // The order is CC, A, B, DP, then X, Y, U, S and PC with the high byte first. No byte is $0D
    // or $0A, so here fourteen bytes are fourteen values.
    directory.write("good.st", {0x50, 0x11, 0x22, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x77, 0x88, 0x88});
    // Opening a pipe for writing normally blocks until a reader comes, and none does here. A
    // program that waited in that way would fail the case by never showing its message.
    ASSERT_EQ(mkfifo(directory.file("pipe.st").c_str(), 0600), 0);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(restore_state(s, "good.st"));
    const std::string status = status_registers(0x11, 0x22, 0x33, 0x50, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888);
    ASSERT_TRUE(s.wait_text(22, 0, status)) << s.screen();
    ASSERT_TRUE(box_gone(s, 5, "Enter filename", 2000));

    // Each message is padded to the 33 cells of the name field, so the comparison also finds
    // leftovers of the typed name.
    struct Case {
        bool restore;
        const char* name;
        const char* message;
        const char* why;
    };
    // The device /dev/full can be opened but refuses data with a "no space" error, so its case
    // gets past creation and reaches the write message.
    const Case cases[] = {
        {true, "missing.st", "    SORRY CAN'T LOCATE FILE !    ", "a missing file"},
        {true, "short.st", "     SORRY FILE TOO SHORT !      ", "thirteen values"},
        {false, "nodir/x.st", "    SORRY CAN'T CREATE FILE !    ", "a directory that does not exist"},
        {false, "/dev/full", "    SORRY CAN'T WRITE FILE !     ", "a full device"},
        {false, "pipe.st", "    SORRY CAN'T CREATE FILE !    ", "a pipe with no reader, refused at once"},
    };
    for (const Case& c : cases) {
        // The bell count runs through the whole session, so each case measures from its own start
        // and expects exactly one more.
        int bells = s.bells();
        choose_file_command(s, c.restore ? FileCommand::restore_state : FileCommand::save_state);
        ASSERT_TRUE(wait_field(s, 6, 6)) << c.why;
        s.type(std::string(c.name) + "\r");
        ASSERT_TRUE(s.wait_text(6, 6, c.message)) << c.why << "\n" << s.screen();
        EXPECT_TRUE(s.reverse_span(6, 6, 33)) << c.why;
        EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; })) << c.why;
        // No key is sent: the message has to go away by itself, which also leaves the menu bar
        // ready for the next case.
        ASSERT_TRUE(box_gone(s, 6, c.message, 5000)) << c.why;
        // The 75 cells are the full length of the status_registers text, from "A=" to the end of
        // the flag letters.
        EXPECT_EQ(s.text(22, 0, 75), status) << c.why << ": registers unchanged";
    }
    // A failed save must not create the directory named in its path.
    EXPECT_FALSE(directory.exists("nodir"));
}

// The cases share one session and their order matters: both refusals come while the program is
// still in the starting directory, where the relative name "sub" can be found. A refusal that
// moved it elsewhere would make the last case fail.
TEST(FilesState, ChangeDirectory) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.file("sub"));
    std::vector<uint8_t> image = patterned_bytes(10);
    directory.write("sub/prog.bin", image);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    struct Case {
        const char* path;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {"nowhere", false, "a missing directory"},
        {"", false, "an empty entry"},
        {"sub", true, "an existing directory"},
    };
    for (const Case& c : cases) {
        int bells = s.bells();
        choose_file_command(s, FileCommand::change_directory);
        ASSERT_TRUE(wait_field(s, 7, 5)) << c.why << "\n" << s.screen();
        EXPECT_EQ(s.text(6, 5, 20), "Enter new directory:") << c.why;
        EXPECT_TRUE(s.reverse_span(7, 5, 32)) << c.why;
        s.type(std::string(c.path) + "\r");
        if (c.accepted) {
            ASSERT_TRUE(box_gone(s, 6, "Enter new directory:", 2000)) << c.why;
            EXPECT_EQ(s.bells(), bells) << c.why << ": silent";
        } else {
            ASSERT_TRUE(s.wait_text(7, 5, "       BAD PATH NAME ...        ")) << c.why << "\n" << s.screen();
            EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; })) << c.why;
            // The refusal is drawn over the entry field in row 7, so that row is watched here,
            // while an accepted path is recognised by the prompt leaving row 6.
            ASSERT_TRUE(box_gone(s, 7, "BAD PATH", 3000)) << c.why;
        }
    }
    // The next load finds its file in the new directory, and a save lands there.
    ASSERT_TRUE(load_program_file(s, "prog.bin", "100", 10)) << s.screen();
    // The end address is inclusive: $100 to $109 is ten bytes.
    ASSERT_TRUE(save_program_file(s, "copy.bin", "100", "109", 10)) << s.screen();
    // Read by its path from the starting directory, so a copy saved there instead of in "sub"
    // would read as empty and fail.
    EXPECT_EQ(directory.read("sub/copy.bin"), image);
}
