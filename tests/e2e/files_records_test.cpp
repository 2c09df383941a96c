// Loading and saving S-records and Intel HEX through the File menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/exec_session.h"
#include "harness/files_fixture.h"
#include "harness/terminal_session.h"

namespace {

// Loads and saves S-records and Intel HEX, whose records bring their own addresses. An empty
// address field keeps those addresses; a typed one moves the data there and shifts the start
// address, which goes to PC, by the same distance. A file with a bad record is refused as a whole,
// leaving memory and PC alone. Contents are checked by saving the range as a raw .bin file and
// comparing the bytes.
std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Twenty bytes at $2000 (patterned_bytes(20, 5)) in two data records, with
// a start record for $2004.
const char* const s19_program =
    "S007000070726F6740\n"
    "S1132000050C131A21282F363D444B525960676E34\n"
    "S1072010757C838ACA\n"
    "S5030002FA\n"
    "S9032004D8\n";
// The same twenty bytes and start address as Intel HEX, with CR LF line ends. A line's bytes add
// up to 0 modulo 256: in the start record 04 + 05 + 20 + 04 = 2D, and D3 completes it.
const char* const hex_program =
    ":10200000050C131A21282F363D444B525960676E38\r\n"
    ":04201000757C838ACE\r\n"
    ":0400000500002004D3\r\n"
    ":00000001FF\r\n";

}  // namespace

// Moving from $2000 to $5000 adds $3000, so the start 2004 becomes 5004.
TEST(FilesRecords, LoadsAtTheFilesAddressesOrMovedAndTheStartRecordSetsPc) {
    TemporaryDirectory directory;
    directory.write("prog.s19", text_bytes(s19_program));
    directory.write("prog.hex", text_bytes(hex_program));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());
    // PC must begin somewhere other than 2004, or the first case could pass without the start
    // record being used.
    ASSERT_EQ(shown_pc(s), "0000");

    // An empty address stands for the file's own; first and last bound the range that is saved
    // back for the comparison.
    struct Case {
        const char* name;
        const char* address;
        const char* pc;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"prog.s19", "", "2004", "2000", "2013"},
        {"prog.s19", "$5000", "5004", "5000", "5013"},
        {"prog.hex", "", "2004", "2000", "2013"},
        {"prog.hex", "3000", "3004", "3000", "3013"},
    };
    for (const Case& c : cases) {
        std::string where = std::string(c.name) + " at \"" + c.address + "\"";
        // The count is the 20 data bytes carried by the records, not the length of the text file.
        ASSERT_TRUE(load_program_file(s, c.name, c.address, 20)) << where << "\n" << s.screen();
        // The expected PC differs from one case to the next, so a load that left PC alone would
        // fail here.
        EXPECT_EQ(shown_pc(s), c.pc) << where;
        ASSERT_TRUE(save_program_file(s, "back.bin", c.first, c.last, 20)) << where << "\n" << s.screen();
        EXPECT_EQ(directory.read("back.bin"), patterned_bytes(20, 5)) << where;
    }
    EXPECT_EQ(s.bells(), 0) << "successful loads do not ring";
}

TEST(FilesRecords, AMalformedFileIsRefusedWithItsLineAndChangesNothing) {
    TemporaryDirectory directory;
    directory.write("prog.s19", text_bytes(s19_program));
    // The third line's checksum is wrong.
    directory.write("bad.s19", text_bytes("S1072010757C838ACA\n\nS1072000010203040B\n"));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());
    // The good file goes first, so that there are known bytes at $2000 and a known PC to be kept.
    ASSERT_TRUE(load_program_file(s, "prog.s19", "", 20)) << s.screen();
    ASSERT_EQ(shown_pc(s), "2004");

    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5));
    s.type("bad.s19\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    // Enter alone leaves the address empty; the records are judged only after this answer.
    s.type("\r");
    ASSERT_TRUE(s.wait_text(11, 5, "Bad record, line 3 !! ")) << s.screen();
    EXPECT_FALSE(s.reverse_span(11, 5, 22)) << "in normal video, like the length it stands for";
    EXPECT_EQ(s.text(11, 27, 1), "│") << "the frame stays whole";
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == 1; }));
    ASSERT_TRUE(s.wait_until([&] { return s.row(11).find("Bad record") == std::string::npos; }, 4000));
    EXPECT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }));

    EXPECT_EQ(shown_pc(s), "2004");
    // The bad record was aimed at $2000, so a partial load would show up as 01 02 03 04 in the
    // first four bytes.
    ASSERT_TRUE(save_program_file(s, "back.bin", "2000", "2013", 20)) << s.screen();
    EXPECT_EQ(directory.read("back.bin"), patterned_bytes(20, 5)) << "memory as the good file left it";
}

// The name asks for records, so the damaged first line is refused instead of
// the text loading as a raw image.
TEST(FilesRecords, ARecordNameWithADamagedFirstLineIsRefused) {
    TemporaryDirectory directory;
    // The first record's bytes add up to 31, so its checksum would have to be CE where the line
    // has 0C.
    directory.write("first.s19", text_bytes("S1072000010203040C\nS1072004050607081B\n"));
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());
    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5));
    s.type("first.s19\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    s.type("\r");
    ASSERT_TRUE(s.wait_text(11, 5, "Bad record, line 1 !! ")) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return s.row(6).find("Enter filename:") == std::string::npos; }, 6000));
    // As a raw image the text would begin with 53 31 30 37, the characters S107; memory that was
    // not loaded reads as zero.
    ASSERT_TRUE(save_program_file(s, "back.bin", "0", "3", 4)) << s.screen();
    EXPECT_EQ(directory.read("back.bin"), (std::vector<uint8_t>{0, 0, 0, 0})) << "nothing loaded at $0000";
}

// The name's ending picks the format, in upper case too. 300 is $12C, so the range from 1000 ends
// at 112B.
TEST(FilesRecords, SavesS19AndHexThatLoadBack) {
    TemporaryDirectory directory;
    std::vector<uint8_t> data = patterned_bytes(300, 8);
    directory.write("data.bin", data);
    TerminalSession s(in_directory(directory));
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_program_file(s, "data.bin", "1000", 300)) << s.screen();

    ASSERT_TRUE(save_program_file(s, "out.s19", "1000", "112B", 300)) << s.screen();
    ASSERT_TRUE(save_program_file(s, "OUT.HEX", "1000", "112B", 300)) << s.screen();
    std::vector<uint8_t> s19 = directory.read("out.s19");
    std::vector<uint8_t> hex = directory.read("OUT.HEX");
    std::string s19_text(s19.begin(), s19.end());
    std::string hex_text(hex.begin(), hex.end());
    // The count 0A covers two address bytes, the seven characters of out.s19 and the checksum.
    EXPECT_EQ(s19_text.substr(0, 25), "S00A00006F75742E73313992\n") << "the header holds the name";
    // 300 bytes at 16 a record make 18 full records and one of 12, so S5 carries $13, or 19.
    EXPECT_EQ(s19_text.substr(s19_text.size() - 22), "S5030013E9\nS9031000EC\n") << "19 data records, start $1000";
    EXPECT_EQ(hex_text.substr(0, 9), ":10100000") << "16-byte data records from $1000";
    EXPECT_EQ(hex_text.substr(hex_text.size() - 12), ":00000001FF\n");

    // Moved, the S9 start goes along to PC; the Intel file has no start.
    ASSERT_TRUE(load_program_file(s, "out.s19", "4000", 300)) << s.screen();
    EXPECT_EQ(shown_pc(s), "4000");
    ASSERT_TRUE(load_program_file(s, "OUT.HEX", "8000", 300)) << s.screen();
    // The data went to $8000, yet PC keeps the 4000 from the S-record load.
    EXPECT_EQ(shown_pc(s), "4000");
    ASSERT_TRUE(save_program_file(s, "back4.bin", "4000", "412B", 300)) << s.screen();
    ASSERT_TRUE(save_program_file(s, "back8.bin", "8000", "812B", 300)) << s.screen();
    EXPECT_EQ(directory.read("back4.bin"), data);
    EXPECT_EQ(directory.read("back8.bin"), data);
}
