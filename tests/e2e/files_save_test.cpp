// Saving program images through the File menu.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "harness/files_fixture.h"
#include "harness/terminal_session.h"

namespace {

// Saves ranges of memory through the File menu and compares the files with what was loaded before.
// A save asks for a name, a start and an inclusive end, then shows a byte count or an error in the
// address box. The length is end - start + 1 modulo 65536, so a range may wrap, and an end one
// below the start selects nothing. The failure tests use paths and pipes that cannot be opened or
// written, and check that the error is shown, the boxes close and the directory gains nothing.
struct Saved {
    const char* name;
    const char* start;
    const char* end;
    unsigned count;
    const char* why;
};

}  // namespace

// By the length rule 1234 to 1234 gives 1, F000 to 0FFF gives $2000 or 8192, and 0 to FFFF gives
// 0.
TEST(FilesSave, RangesAreInclusiveWrapAndMayBeEmpty) {
    TemporaryDirectory directory;
    std::vector<uint8_t> low = patterned_bytes(0xFF00, 1);
    std::vector<uint8_t> vectors = patterned_bytes(16, 100);
    directory.write("low.bin", low);
    directory.write("vectors.bin", vectors);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_program_file(s, "low.bin", "0", 0xFF00)) << s.screen();
    // The two images leave $FF00 to $FFEF unloaded, and the model below returns zero there.
    ASSERT_TRUE(load_program_file(s, "vectors.bin", "FFF0", 16)) << s.screen();

    // What the 6809 reads: the loaded bytes, the untouched (zero) I/O page
    // and the vector shadow.
    auto read = [&](unsigned address) -> uint8_t {
        // A wrapping range calls this with addresses past $FFFF: $F000 + $1000 is $10000, which
        // the mask turns into $0000.
        address &= 0xFFFF;
        if (address < 0xFF00) return low[address];
        if (address >= 0xFFF0) return vectors[address - 0xFFF0];
        return 0;
    };

    // The first save is watched step by step.
    choose_file_command(s, FileCommand::save);
    ASSERT_TRUE(wait_field(s, 7, 5)) << s.screen();
    EXPECT_TRUE(s.reverse_span(7, 5, 27));
    s.type("page.bin\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    // The save box has a second field, so its bottom edge is in row 13, one row lower than in the
    // load box.
    EXPECT_EQ(s.text(12, 5, 18), "Ending address  : ");
    EXPECT_EQ(s.text(11, 5, 18), "Starting address: ");
    EXPECT_TRUE(s.reverse_span(11, 23, 4));
    EXPECT_TRUE(s.reverse_span(12, 23, 4));
    EXPECT_EQ(s.text(10, 4, 24), "╒══════════════════════╕");
    EXPECT_EQ(s.text(13, 4, 24), "╘══════════════════════╛");
    EXPECT_EQ(s.text(6, 5, 15), "Enter filename:") << "the name box stays";
    // Both addresses go in one string, each ended by Enter; 0 to $ff inclusive is 256 bytes.
    s.type("0\r$ff\r");
    // The box's bottom row is the last one drawn, and may arrive after the text.
    ASSERT_TRUE(s.wait_until([&] { return s.text(12, 7, 16) == "256 bytes saved." && s.reverse_span(13, 4, 24); }))
        << s.screen();
    EXPECT_TRUE(s.reverse_span(10, 4, 24)) << "the whole box in reverse video";
    EXPECT_EQ(s.text(13, 4, 24), "╘══════════════════════╛");
    EXPECT_FALSE(s.cursor_visible());
    // The result is held for some seconds before the boxes go, so this wait gets a longer limit.
    ASSERT_TRUE(s.wait_until([&] { return s.row(12).find("saved") == std::string::npos; }, 6000));
    EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }))
        << "both boxes are removed";
    std::vector<uint8_t> page(low.begin(), low.begin() + 256);
    EXPECT_EQ(directory.read("page.bin"), page);

    // The counts are written out by hand, so they check the program's arithmetic instead of
    // repeating it. For all.bin, FFFF is one below 0 modulo 65536, so the full address range comes
    // out empty.
    const Saved cases[] = {
        {"one.bin", "1234", "1234", 1, "start and end equal"},
        {"wrap.bin", "F000", "0FFF", 8192, "wraps from $FFFF to $0000"},
        {"all.bin", "0", "FFFF", 0, "end one below the start"},
        {"none.bin", "1000", "0FFF", 0, "end one below the start"},
        {"top.bin", "FFF0", "FFFF", 16, "the vector shadow"},
    };
    for (const Saved& c : cases) {
        ASSERT_TRUE(save_program_file(s, c.name, c.start, c.end, c.count)) << c.why << "\n" << s.screen();
        // An empty range still creates its file. With a count of 0 the expected bytes are empty as
        // well, so existence is checked apart from the contents.
        ASSERT_TRUE(directory.exists(c.name)) << c.why;
        std::vector<uint8_t> expected;
        unsigned start = std::stoul(c.start, nullptr, 16);
        // The sum may pass $FFFF here; read brings it back into range.
        for (unsigned k = 0; k < c.count; ++k) expected.push_back(read(start + k));
        EXPECT_EQ(directory.read(c.name), expected) << c.why;
    }
    EXPECT_EQ(s.bells(), 0) << "successful saves do not ring";
}

// Each case fails at a different point: two when the file is opened, one when the bytes are
// written. /dev/full can be opened, but writes to it fail for lack of space.
TEST(FilesSave, FailuresAreReportedAndWriteNothing) {
    TemporaryDirectory directory;
    directory.write("keep.bin", {1, 2, 3});
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    // The message is matched from column 5 of row 12, the row that held the ending address.
    struct Case {
        const char* name;
        const char* message;
        const char* why;
    };
    const Case cases[] = {
        {"missing/x.bin", "Can't open file !!", "a directory that does not exist"},
        {"", "Can't open file !!", "an empty name"},
        {"/dev/full", "Can't write file !!", "a full device"},
    };
    for (const Case& c : cases) {
        // The bell count is not reset between cases, so one ring is counted from here.
        int bells = s.bells();
        choose_file_command(s, FileCommand::save);
        ASSERT_TRUE(wait_field(s, 7, 5)) << c.why;
        s.type(std::string(c.name) + "\r");
        ASSERT_TRUE(wait_field(s, 11, 23)) << c.why << ": the addresses come first\n" << s.screen();
        // The range 0 to FF is valid in each case, which leaves the name as the cause of the
        // failure.
        s.type("0\rFF\r");
        ASSERT_TRUE(s.wait_text(12, 5, c.message)) << c.why << "\n" << s.screen();
        EXPECT_TRUE(s.reverse_span(10, 4, 24)) << c.why;
        EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; })) << c.why;
        // The message must still stand after 2.5 s and be gone within another 2 s, which brackets
        // the 3 s hold from both sides.
        s.settle(2500);
        EXPECT_EQ(s.text(12, 5, std::string(c.message).size()), c.message) << c.why << ": held for 3 s";
        ASSERT_TRUE(s.wait_until([&] { return s.row(12).find(c.message) == std::string::npos; }, 2000)) << c.why;
        EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; })) << c.why;
    }
    EXPECT_FALSE(directory.exists("missing"));
    // The one name left is keep.bin, so no partial or temporary file stays behind.
    EXPECT_EQ(directory.names().size(), 1u) << "nothing new in the directory";
    EXPECT_EQ(directory.read("keep.bin"), (std::vector<uint8_t>{1, 2, 3}));
}

// An ordinary open of a pipe for writing blocks until someone opens it for reading; here that
// would freeze the program, so an error has to come instead.
TEST(FilesSave, APipeWithNoReaderIsReportedAtOnce) {
    TemporaryDirectory directory;
    ASSERT_EQ(mkfifo(directory.file("pipe").c_str(), 0600), 0);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    choose_file_command(s, FileCommand::save);
    ASSERT_TRUE(wait_field(s, 7, 5));
    s.type("pipe\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    s.type("0\rFF\r");
    ASSERT_TRUE(s.wait_text(12, 5, "Can't open file !!")) << "no wait for a reader\n" << s.screen();
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == 1; }));
    ASSERT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }, 5000))
        << s.screen();
    // The pipe must survive as a pipe and not be replaced by a regular file of that name.
    EXPECT_TRUE(std::filesystem::is_fifo(directory.file("pipe")));
    EXPECT_EQ(directory.names().size(), 1u) << "nothing beside the pipe";
}

// The reader holds the pipe open and never reads: the records fill it, the
// save gives up once no byte has gone for 5 seconds, and the screen is back.
TEST(FilesSave, APipeWhoseReaderNeverReadsFailsAfterAPause) {
    TemporaryDirectory directory;
    ASSERT_EQ(mkfifo(directory.file("pipe.s19").c_str(), 0600), 0);
    // O_NONBLOCK lets this open return although no writer exists yet. With the reader in place
    // before the save, opening succeeds and the failure moves to the writing.
    int reader = open(directory.file("pipe.s19").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    choose_file_command(s, FileCommand::save);
    ASSERT_TRUE(wait_field(s, 7, 5));
    s.type("pipe.s19\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    // 0 to FFFF would select nothing: the end one below the start.
    s.type("0\rFFFE\r");
    // The limit of 6 s has to outlast the 5 s without progress. As records, 65535 bytes take over
    // 131,000 characters, more than the 65,536 bytes a Linux pipe holds by default.
    EXPECT_TRUE(s.wait_text(12, 5, "Can't write file !!", 6000)) << s.screen();
    EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }, 5000))
        << s.screen();
    // The reader stays open until the save has ended; closing it sooner would break the pipe and
    // cause a different failure.
    close(reader);
}
