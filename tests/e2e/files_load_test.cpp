// Loading program images through the File menu.
#include <gtest/gtest.h>

#include "harness/files_fixture.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

// Drives the File menu's load command and checks both its boxes and the memory it fills. A load
// asks for a name, then an address, then shows the length or an error before the boxes go away.
// Since the screen gives only the length, the tests save the memory to a new file and compare that
// with the image. Addresses run on from $FFFF to $0000, so several images are placed across that
// edge. A command can be chosen only after the boxes of the one before are gone.
TEST(FilesLoad, MenuShowsTheFiveCommandsAndEscRunsNone) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    s.type("f");
    s.press(Key::enter);
    ASSERT_TRUE(s.wait_text(8, 24, "╛")) << s.screen();
    const char* const entries[] = {"Load a program       ", "Save a program       ", "Save machine state   ",
                                   "Restore machine state", "Change DIR           "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.text(3 + i, 2, 21), entries[i]) << "entry " << i;
        EXPECT_EQ(s.reverse_span(3 + i, 2, 21), i == 0) << "entry " << i;
    }
    EXPECT_EQ(s.text(2, 0, 25), "╒═══════════════════════╕");
    EXPECT_EQ(s.text(8, 0, 25), "╘═══════════════════════╛") << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.row(3).find("Load") == std::string::npos; })) << s.screen();
    // A command's name box has its top edge in row 5, so a blank row 5 rules one out.
    EXPECT_EQ(s.text(5, 0, 30), std::string(30, ' ')) << "no command box opened";
    EXPECT_EQ(highlighted_menu_entry(s), 0);
}

// From $C000, $4000 bytes reach $FFFF and the other $5C40 land at $0000 to $5C3F: 16384 + 23616 =
// 40000.
TEST(FilesLoad, LoadsAtTheTypedAddressAndSavesTheSameBytesBack) {
    TemporaryDirectory directory;
    std::vector<uint8_t> image = patterned_bytes(40000, 3);
    directory.write("big.bin", image);
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());

    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5)) << s.screen();
    EXPECT_EQ(s.text(6, 5, 15), "Enter filename:");
    EXPECT_EQ(s.text(5, 4, 29), "╒═══════════════════════════╕");
    EXPECT_TRUE(s.reverse_span(7, 5, 27)) << "the name field";
    s.type("big.bin\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    EXPECT_EQ(s.text(11, 5, 18), "Starting address: ");
    EXPECT_TRUE(s.reverse_span(11, 23, 4)) << "the address field";
    EXPECT_EQ(s.text(10, 4, 24), "╒══════════════════════╕");
    EXPECT_EQ(s.text(12, 4, 24), "╘══════════════════════╛");
    // A leading $ and lower-case digits are accepted: the save from C000 below finds the image
    // there.
    s.type("$c000\r");
    ASSERT_TRUE(s.wait_text(11, 10, "40000 bytes")) << s.screen();
    EXPECT_EQ(s.text(11, 5, 22), "     40000 bytes      ");
    EXPECT_FALSE(s.reverse_span(11, 5, 22));
    EXPECT_FALSE(s.cursor_visible());
    // The length stays up for a while before the box is removed, hence the longer limit on this
    // wait.
    ASSERT_TRUE(s.wait_until([&] { return s.row(11).find("bytes") == std::string::npos; }, 4000));
    EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }))
        << "both boxes are removed";
    EXPECT_EQ(s.bells(), 0) << "a successful load does not ring";

    // $C000 + 40000 runs past $FFFF; save the part below $FF00 and the part
    // that wrapped to $0000.
    ASSERT_TRUE(save_program_file(s, "low.bin", "C000", "FEFF", 0x3F00)) << s.screen();
    ASSERT_TRUE(save_program_file(s, "wrap.bin", "0", "5C3F", 0x5C40)) << s.screen();
    EXPECT_EQ(directory.read("low.bin"), std::vector<uint8_t>(image.begin(), image.begin() + 0x3F00));
    // Offset $4000 is address $10000, which is $0000 again. Offsets $3F00 to $3FFF fell on page
    // $FF00 and are in neither comparison.
    EXPECT_EQ(directory.read("wrap.bin"), std::vector<uint8_t>(image.begin() + 0x4000, image.end()));
}

// A length of 0 and one of 65535 both load; 65536 is refused, although it equals the size of the
// address space.
TEST(FilesLoad, LengthLimitsAndMissingFiles) {
    TemporaryDirectory directory;
    directory.write("empty.bin", {});
    directory.write("max.bin", patterned_bytes(65535));
    directory.write("over.bin", patterned_bytes(65536));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());

    ASSERT_TRUE(load_program_file(s, "empty.bin", "1000", 0)) << s.screen();
    ASSERT_TRUE(load_program_file(s, "max.bin", "0", 65535)) << s.screen();
    EXPECT_EQ(s.bells(), 0);

    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5));
    s.type("over.bin\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << "the address is asked first\n" << s.screen();
    s.type("0\r");
    ASSERT_TRUE(s.wait_text(11, 5, "   File too long !!   ")) << s.screen();
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == 1; }));
    ASSERT_TRUE(s.wait_until([&] { return s.row(11).find("too long") == std::string::npos; }, 4000));
    EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }));

    // The refused file left memory as the 65,535-byte load made it.
    ASSERT_TRUE(save_program_file(s, "check.bin", "0", "FEFF", 0xFF00)) << s.screen();
    // The check ends at $FEFF, so $FF00 bytes are compared and the I/O page and vectors stay out
    // of it.
    std::vector<uint8_t> expected = patterned_bytes(0xFF00);
    EXPECT_EQ(directory.read("check.bin"), expected);

    // The name is typed as it stands; the second text only labels a failed check.
    struct Case {
        const char* name;
        const char* why;
    };
    const Case refused[] = {{"missing.bin", "missing"}, {"", "empty name"}, {".", "a directory"}};
    for (const Case& c : refused) {
        // The bell count runs on through the session, so each case is measured from its own start.
        int bells = s.bells();
        choose_file_command(s, FileCommand::load);
        ASSERT_TRUE(wait_field(s, 7, 5)) << c.why;
        s.type(std::string(c.name) + "\r");
        // The message takes over the 27 columns of the name field, still in reverse video, and the
        // address box does not open.
        ASSERT_TRUE(s.wait_text(7, 5, "    Can't find file !!     ")) << c.why << "\n" << s.screen();
        EXPECT_TRUE(s.reverse_span(7, 5, 27)) << c.why;
        EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; })) << c.why;
        EXPECT_EQ(s.row(11).find("Starting"), std::string::npos) << c.why << ": no address asked";
        // The message and then the name box must be gone, or the next case would type its menu
        // keys into a command that is still open.
        ASSERT_TRUE(s.wait_until([&] { return s.row(7).find("find file") == std::string::npos; }, 4000)) << c.why;
        EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; })) << c.why;
    }
}

// The first 4096 bytes fill $F000 to $FFFF and the other 4096 go to $0000 to $0FFF.
TEST(FilesLoad, LoadAtF000WrapsToLowMemoryThroughTheVectorShadow) {
    TemporaryDirectory directory;
    std::vector<uint8_t> image = patterned_bytes(8192, 9);
    // Zero over the I/O page, so the load draws nothing into the display area.
    for (std::size_t k = 0xF00; k < 0xFF0; ++k) image[k] = 0;
    directory.write("wrap.bin", image);
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_program_file(s, "wrap.bin", "F000", 8192)) << s.screen();
    // The save wraps as the load did: from F000 up to 0FFF is $2000, or 8192, bytes.
    ASSERT_TRUE(save_program_file(s, "back.bin", "F000", "0FFF", 8192)) << s.screen();
    EXPECT_EQ(directory.read("back.bin"), image) << "every byte comes back, the vector bytes included";
    // Saving the low part by its own addresses checks where it landed without leaning on the wrap
    // in the save.
    ASSERT_TRUE(save_program_file(s, "low.bin", "0", "FFF", 4096)) << s.screen();
    EXPECT_EQ(directory.read("low.bin"), std::vector<uint8_t>(image.begin() + 4096, image.end()));
}
