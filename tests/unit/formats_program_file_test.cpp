/*
 * Loads and saves programs as raw images, Motorola S-records and Intel HEX, and checks memory, PC,
 * the returned counts and the error texts. The global machine is pointed at a memory image owned
 * by the fixture, which is refilled with a known byte before each case that loads. A load reads an
 * open file, decides on the format by name and first line, and either stores everything or changes
 * nothing. Where srec_cat is installed it serves as an independent judge in both directions;
 * otherwise those tests are skipped and the hand-made records remain.
 */
#include "formats/program_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "support/console_recorder.h"

namespace {

// Fills memory before a load. It is not zero, so a stray zero stored by the loader shows up as a
// change.
constexpr uint8_t UNTOUCHED = 0xEE;
// Equals none of the start addresses used in the tests, so a PC that was left alone can be told
// from one that was set.
constexpr uint16_t PC_BEFORE = 0x4321;

std::vector<uint8_t> patterned(std::size_t count, unsigned seed) {
    std::vector<uint8_t> bytes(count);
    // The last term makes each page differ from the one before: with seed 3, byte 0 is 3 and byte
    // 256 is 4. With k * 7 alone the pattern would repeat every 256 bytes and hide data that is
    // off by a whole page.
    for (std::size_t k = 0; k < count; ++k) bytes[k] = static_cast<uint8_t>(k * 7 + seed + (k >> 8));
    return bytes;
}

// The first address where the two images differ, for failure messages.
std::string first_difference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& expected) {
    // Images of different length are reported by size alone, which also keeps the loop below
    // within both vectors.
    if (got.size() != expected.size())
        return "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        if (got[k] != expected[k]) {
            std::ostringstream out;
            // The plus signs turn the bytes into integers; without them the stream would print
            // characters instead of hex digits.
            out << std::hex << "at $" << k << ": $" << +got[k] << " instead of $" << +expected[k];
            return out.str();
        }
    }
    return "none";
}

class FilesProgramFile : public ::testing::Test {
protected:
    void SetUp() override {
        reset_machine();
        char pattern[] = "/tmp/morva-records-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(directory_);
        // The machine outlives the test but the image does not, so the pointer is cleared before
        // the vector goes away.
        machine.memory = nullptr;
    }

    // Called by SetUp and again before each case in the tests that load several files. The new
    // MachineState comes first, since it would overwrite the memory pointer and PC, and the image
    // is filled before its address is taken.
    void reset_machine() {
        machine = MachineState{};
        image_.assign(MEMORY_SIZE, UNTOUCHED);
        machine.memory = image_.data();
        machine.pc = PC_BEFORE;
        console_record_reset();
    }

    std::string path(const std::string& name) const { return directory_ + "/" + name; }
    void put(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) const {
        put(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string content(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A command run in the test's directory; true when it ends with status 0.
    bool shell(const std::string& command) const {
        // The output of srec_cat's errors is dropped; callers see only success or failure. The
        // directory is entered first, so commands can use the bare file names.
        return std::system(("cd '" + directory_ + "' && " + command + " 2>/dev/null").c_str()) == 0;
    }

    ProgramLoad load(const std::string& name, std::optional<uint16_t> address) {
        InputFile file;
        EXPECT_TRUE(file.open(path(name).c_str())) << name;
        // The path goes in along with the open file because its extension takes part in choosing
        // the format. No address means that records go to their own addresses.
        return load_program_file(file, path(name), address);
    }
    std::optional<unsigned> save(const std::string& name, uint16_t start, uint16_t end) {
        OutputFile file;
        EXPECT_TRUE(file.open(path(name).c_str())) << name;
        // The end address belongs to the range: $1000 to $10FF saves 256 bytes. The result is the
        // number of bytes saved, or empty on failure.
        return write_program_file(file, path(name).c_str(), start, end);
    }

    std::vector<uint8_t> image_;
    std::string directory_;
};

// The tests that use srec_cat as the independent reference for the formats.
class FilesProgramFileAgainstSrecCat : public FilesProgramFile {
protected:
    void SetUp() override {
        // The base set-up has to run first because its clean-up still runs after a skip.
        FilesProgramFile::SetUp();
        if (std::system("command -v srec_cat >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "srec_cat not found: install Debian's srecord package to check the record formats";
    }
};

}  // namespace

TEST_F(FilesProgramFileAgainstSrecCat, LoadsEveryVariantSrecCatWrites) {
    // Two blocks with a gap, the first longer than a raw image's limit would
    // allow once written as one-byte records.
    const std::vector<uint8_t> low = patterned(0x9000, 3);
    const std::vector<uint8_t> high = patterned(40, 200);
    put("low.bin", low);
    put("high.bin", high);
    struct Variant {
        const char* name;
        const char* options;
        bool has_start_record;
    };
    // The one-byte variant is by far the longest. Each S1 line has 12 characters and a line end,
    // so the 36,904 bytes of data take about 480,000 bytes of text, well over the 65,535 that a
    // raw image may have.
    const Variant variants[] = {
        {"S19", "-motorola -address-length=2", true},
        {"S28", "-motorola -address-length=3", true},
        {"S37", "-motorola -address-length=4", true},
        {"S19 with CR LF", "-motorola -address-length=2 -line-termination=crlf", true},
        {"S19 in one-byte records", "-motorola -address-length=2 -obs=1", true},
        {"Intel HEX with 04 records", "-intel", true},
        {"Intel HEX with 02 records", "-intel -address-length=3", true},
        // i8hex keeps the start in the end record's offset, which is no start record.
        {"Intel HEX without 04 records", "-intel -address-length=2", false},
        {"Intel HEX with CR LF", "-intel -line-termination=crlf", true},
        {"Intel HEX in 255-byte records", "-intel -obs=255", true},
    };
    struct Placement {
        std::optional<uint16_t> address;
        uint16_t shift;
    };
    // A typed address moves the lowest block there and the others by the same distance: $1000 goes
    // to $2000, and so $C000 goes to $D000.
    const Placement placements[] = {{std::nullopt, 0}, {0x2000, 0x1000}};
    for (const Variant& v : variants) {
        // The start address lies four bytes into the first block, so a loader that merely took the
        // lowest address as the start would be found out.
        ASSERT_TRUE(shell(std::string("srec_cat low.bin -binary -offset 0x1000 high.bin -binary -offset 0xC000 ") +
                          "-execution-start-address=0x1004 -o records.txt " + v.options))
            << v.name;
        for (const Placement& p : placements) {
            reset_machine();
            // Starts out untouched everywhere, so the comparison also covers the gap between the
            // blocks and the memory around them.
            std::vector<uint8_t> expected(MEMORY_SIZE, UNTOUCHED);
            std::copy(low.begin(), low.end(), expected.begin() + 0x1000 + p.shift);
            std::copy(high.begin(), high.end(), expected.begin() + 0xC000 + p.shift);
            std::string where = std::string(v.name) + (p.address ? ", moved to $2000" : ", at its own addresses");

            // The name ends in .txt, which asks for no record format, so the loader has to
            // recognise the records by their content.
            ProgramLoad result = load("records.txt", p.address);
            ASSERT_TRUE(result.loaded) << where << ": " << result.error;
            // Only data bytes count, not the text of the records: 36,864 and 40 make 36,904.
            EXPECT_EQ(result.bytes, low.size() + high.size()) << where;
            EXPECT_TRUE(image_ == expected) << where << ": first difference " << first_difference(image_, expected);
            if (v.has_start_record) {
                EXPECT_EQ(result.entry, std::optional<uint16_t>(0x1004 + p.shift)) << where;
                EXPECT_EQ(machine.pc, 0x1004 + p.shift) << where;
            } else {
                EXPECT_EQ(result.entry, std::nullopt) << where;
                EXPECT_EQ(machine.pc, PC_BEFORE) << where;
            }
        }
    }
}

TEST_F(FilesProgramFile, AcceptsWhatHandWrittenFilesHold) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<uint16_t> address;
        std::vector<std::pair<uint16_t, uint8_t>> stored;  // read back through mem_read
        unsigned bytes;
        std::optional<uint16_t> entry;
    };
    // A move is measured from the lowest data address, not from the first record. With data at
    // $2000 and $1800 and $0100 typed, $1800 goes to $0100, $2000 to $0900 and the start $2001 to
    // $0901. Without any data there is nothing to measure from, so a lone start record keeps its
    // address. An Intel 02 record gives a segment: $0100 makes the base $1000, so offset $0010
    // lands at $1010.
    const Case cases[] = {
        {"lower-case hex digits", "S1061000a1b2c3d3\nS9030000FC\n", {}, {{0x1000, 0xA1}, {0x1001, 0xB2}, {0x1002, 0xC3}}, 3,
         {}},
        {"blank lines, trailing blanks, CR LF and no last line end",
         "\n \r\nS1061000a1b2c3d3 \t\r\n\r\n\nS9031000EC  ", {}, {{0x1000, 0xA1}, {0x1002, 0xC3}}, 3, 0x1000},
        {"the later record wins where records overlap", "S107100001020304DE\nS1051002AABB83\n", {},
         {{0x1000, 0x01}, {0x1001, 0x02}, {0x1002, 0xAA}, {0x1003, 0xBB}}, 6, {}},
        {"S5 and S6 counts that match", "S107100001020304DE\nS1051002AABB83\nS5030002FA\nS104100405E2\nS604000003F8\n",
         {}, {{0x1004, 0x05}}, 7, {}},
        {"S2 and S3 data at most $FFFF, an S8 start", "S206007FFE112249\nS3060000001033B6\nS804007FFE7E\n", {},
         {{0x7FFE, 0x11}, {0x7FFF, 0x22}, {0x0010, 0x33}}, 3, 0x7FFE},
        {"an S7 start", "S3060000001033B6\nS70500001234B4\n", {}, {{0x0010, 0x33}}, 1, 0x1234},
        {"a start record of zero leaves PC alone", "S104100405E2\nS9030000FC\n", {}, {{0x1004, 0x05}}, 1, {}},
        {"a typed address moves the lowest byte there, the start with it",
         "S10520000102D7\nS104180003E0\nS9032001DB\n", 0x0100, {{0x0100, 0x03}, {0x0900, 0x01}, {0x0901, 0x02}}, 3,
         0x0901},
        {"moving wraps modulo 65,536", "S104001001EA\nS104002002D9\n", 0xFFF0, {{0xFFF0, 0x01}, {0x0000, 0x02}}, 2, {}},
        {"a start record alone", "S9032001DB\n", 0x0100, {}, 0, 0x2001},
        {"Intel: lower-case digits, no end record", ":03100000a1b2c3d7\n", {}, {{0x1000, 0xA1}, {0x1002, 0xC3}}, 3,
         {}},
        {"Intel: nothing after the end record is read", ":03100000a1b2c3d7\n:00000001FF\nnot a record\n:0120000009D6\n",
         {}, {{0x1000, 0xA1}, {0x2000, UNTOUCHED}}, 3, {}},
        {"Intel: an 02 segment base and an 03 start",
         ":020000020100FB\r\n:02001000445555\r\n:0400000301000004F4\r\n:00000001FF\r\n", {},
         {{0x1010, 0x44}, {0x1011, 0x55}}, 2, 0x1004},
        {"Intel: an 04 base of zero and an 05 start", ":020000040000FA\n:013000006669\n:0400000500003000C7\n", 0x4000,
         {{0x4000, 0x66}}, 1, 0x4000},
        {"Intel: offsets wrap within a segment", ":020000020000FC\n:04FFFE0001020304F5\n", {},
         {{0xFFFE, 0x01}, {0xFFFF, 0x02}, {0x0000, 0x03}, {0x0001, 0x04}}, 4, {}},
    };
    for (const Case& c : cases) {
        reset_machine();
        put("case.txt", c.text);
        ProgramLoad result = load("case.txt", c.address);
        ASSERT_TRUE(result.loaded) << c.name << ": " << result.error;
        // Counts the bytes read from the records, not the addresses filled: in the overlap case
        // four and two give 6, though only four addresses change.
        EXPECT_EQ(result.bytes, c.bytes) << c.name;
        EXPECT_EQ(result.entry, c.entry) << c.name;
        // Without an entry the PC must still hold the value from reset_machine().
        EXPECT_EQ(machine.pc, c.entry.value_or(PC_BEFORE)) << c.name;
        // The lists are samples and need not name each stored byte. The $2000 entry in the Intel
        // end-record case checks the opposite, that the record after the end was not loaded.
        for (auto [address, byte] : c.stored) EXPECT_EQ(mem_read(address), byte) << c.name << " at " << address;
    }
}

TEST_F(FilesProgramFile, RefusesAMalformedLineByNumberAndChangesNothing) {
    struct Case {
        const char* name;
        const char* text;
        unsigned line;
    };
    // Each text begins with a valid record for $1010, so a loader that stored while still reading
    // would be caught by the memory check. An S-record checksum is the complement of the sum:
    // $05+$10+$10+$01+$02 = $28 gives $D7. Intel HEX uses the negative: $25 gives $DB. In the line
    // with byte count $06 the sum is $29 and $D6 is right, so the count itself must cause the
    // refusal.
    const Case cases[] = {
        {"bad checksum", "S10510100102D7\nS10510100102D6\n", 2},
        {"bad hex digit", "S10510100102D7\nS10510100G02D7\n", 2},
        {"byte count beyond the record", "S10510100102D7\nS10610100102D6\n", 2},
        {"byte count short of the record", "S10510100102D7\nS10410100102D8\n", 2},
        {"a digit left over", "S10510100102D7\nS10510100102D70\n", 2},
        {"unknown type S4", "S10510100102D7\nS404101001DA\n", 2},
        {"S2 data above $FFFF", "S10510100102D7\nS20600FFFF0102F8\n", 2},
        {"S3 address above $FFFF", "S10510100102D7\nS3060001000001F7\n", 2},
        {"S1 data running past $FFFF", "S10510100102D7\nS105FFFF0102F9\n", 2},
        {"S5 count that does not match", "S10510100102D7\nS5030002FA\n", 2},
        {"S8 start above $FFFF", "S10510100102D7\nS804010000FA\n", 2},
        {"a data field in a start record", "S10510100102D7\nS904100012D9\n", 2},
        {"line numbers count blank lines and CR LF lines", "S10510100102D7\r\n\r\n\nhello\r\n", 4},
        {"the last line, without a line end", "S10510100102D7\nS9031000EC\nS10510100102D6", 3},
        {"Intel: bad checksum", ":021010000102DB\n:021010000102DA\n", 2},
        {"Intel: unknown type 06", ":021010000102DB\n:00000006FA\n", 2},
        {"Intel: 04 base above $FFFF", ":021010000102DB\n:020000040001F9\n", 2},
        {"Intel: 02 base above $FFFF", ":021010000102DB\n:020000021000EC\n", 2},
        {"Intel: data running past $FFFF", ":021010000102DB\n:02FFFF000102FD\n", 2},
        {"Intel: data above $FFFF from an 02 base", ":021010000102DB\n:020000020100FB\n:01F00000010E\n", 3},
        {"Intel: 05 start above $FFFF", ":021010000102DB\n:0400000500010000F6\n", 2},
        {"Intel: 03 start above $FFFF", ":021010000102DB\n:04000003F0001000F9\n", 2},
        {"Intel: an end record with data", ":021010000102DB\n:0100000100FE\n", 2},
        {"Intel: byte count wrong", ":021010000102DB\n:031010000102DA\n", 2},
        {"Intel: a record without its colon", ":021010000102DB\n021010000102DB\n", 2},
        {"Intel: an S-record among Intel records", ":021010000102DB\nS10510100102D7\n", 2},
    };
    for (const Case& c : cases) {
        reset_machine();
        put("bad.txt", c.text);
        ProgramLoad result = load("bad.txt", std::nullopt);
        EXPECT_FALSE(result.loaded) << c.name;
        EXPECT_EQ(result.error, "Bad record, line " + std::to_string(c.line)) << c.name;
        // The image is compared directly and as a whole, so a change at an address that the case
        // does not mention is found too.
        EXPECT_TRUE(image_ == std::vector<uint8_t>(MEMORY_SIZE, UNTOUCHED)) << c.name << ": memory changed";
        EXPECT_EQ(machine.pc, PC_BEFORE) << c.name;
        EXPECT_TRUE(console_record.events.empty()) << c.name << ": nothing stored through the memory map";
    }
}

// A name that asks for records is read as records whatever its first line
// holds; a name that does not keeps the first-line rule.
TEST_F(FilesProgramFile, ARecordNameRefusesADamagedFirstLine) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* error;  // empty: loaded as a raw image
    };
    // The extension is the last one of the file name, in upper or lower case: dir.x/prog.mot
    // counts as .mot, while prog.s19.txt does not count as .s19. The two cases with the bad
    // checksum $D6 hold the same text, and only the name decides between an error and a raw image.
    const Case cases[] = {
        {"S-records with a bad first checksum", "prog.s19", "S10510100102D6\nS9031000EC\n", "Bad record, line 1"},
        {"S-records with a damaged first line", "prog.S1", "S1 0510100102D7\n", "Bad record, line 1"},
        {"text under .srec", "notes.srec", "hello\n", "Bad record, line 1"},
        {"text under .mot", "dir.x/prog.mot", "hello\n", "Bad record, line 1"},
        {"Intel HEX with a bad first checksum", "prog.hex", ":021010000102DA\n:00000001FF\n", "Bad record, line 1"},
        {"text under .ihx", "prog.IHX", "hello\n", "Bad record, line 1"},
        {"text under .ihex", "prog.ihex", "hello\n", "Bad record, line 1"},
        {"a damaged third line after blank ones", "prog.s19", "\n\nS1 bad\n", "Bad record, line 3"},
        {"the same text under another name", "prog.bin", "S10510100102D6\nS9031000EC\n", ""},
        {"a record extension inside the name", "prog.s19.txt", "hello\n", ""},
    };
    for (const Case& c : cases) {
        reset_machine();
        // One case lies in a subdirectory, which has to exist before put() can write there.
        std::filesystem::create_directories(std::filesystem::path(path(c.file)).parent_path());
        put(c.file, c.text);
        ProgramLoad result = load(c.file, std::nullopt);
        // The empty error text doubles as the sign that the load should succeed.
        EXPECT_EQ(result.loaded, *c.error == '\0') << c.name;
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_TRUE(*c.error == '\0' || image_ == std::vector<uint8_t>(MEMORY_SIZE, UNTOUCHED)) << c.name;
    }
}

TEST_F(FilesProgramFile, RawImagesAndSizeLimits) {
    // A valid record of 14 characters and a line end. A first line like this makes the loader read
    // file.bin as records, which moves it from the raw limit to the larger record limits.
    const std::string valid = "S10510100102D7\n";
    struct Case {
        const char* name;
        std::string content;
        bool loaded;
        const char* error;
    };
    // Each limit is tried at its last allowed value and one past it. The valid line and 99,998
    // empty ones make 99,999 lines. The 1 MiB files pad with blanks on a single second line, so
    // they reach the size limit without coming near the line limit.
    const Case cases[] = {
        {"a raw image beginning with S1 that is no record", "S1 is not a record\n\x01\x02", true, ""},
        {"a raw image beginning with an S1 record of a wrong checksum", "S10510100102D6\n\xff", true, ""},
        {"a raw image beginning with a colon", ":)\n", true, ""},
        {"an empty file", "", true, ""},
        {"the longest raw image", std::string(65535, '\x5A'), true, ""},
        {"a raw image one byte too long", std::string(65536, '\x5A'), false, "File too long"},
        {"99,999 lines of records", valid + std::string(99998, '\n'), true, ""},
        {"100,000 lines of records", valid + std::string(99999, '\n'), false, "File too long"},
        {"a record file of 1 MiB", valid + std::string((1 << 20) - valid.size(), ' '), true, ""},
        {"a record file over 1 MiB", valid + std::string((1 << 20) - valid.size() + 1, ' '), false, "File too long"},
    };
    for (const Case& c : cases) {
        reset_machine();
        put("file.bin", c.content);
        // From $3000 the longest raw image runs past $FFFF and wraps round, its last byte landing
        // at $2FFE.
        ProgramLoad result = load("file.bin", 0x3000);
        EXPECT_EQ(result.loaded, c.loaded) << c.name << ": " << result.error;
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.entry, std::nullopt) << c.name;
        if (!c.loaded) {
            EXPECT_TRUE(image_ == std::vector<uint8_t>(MEMORY_SIZE, UNTOUCHED)) << c.name << ": memory changed";
        } else if (c.content.compare(0, valid.size(), valid) == 0) {
            // Only the two data bytes count, however much padding follows them.
            EXPECT_EQ(result.bytes, 2u) << c.name;
            // The record names $1010, so finding its first byte at $3000 shows that the move was
            // made.
            EXPECT_EQ(mem_read(0x3000), 0x01) << c.name << ": the record moved to the typed address";
        } else {
            EXPECT_EQ(result.bytes, c.content.size()) << c.name;
            // Below the I/O page, where memory reads back what was stored.
            for (std::size_t k = 0; k < std::min<std::size_t>(c.content.size(), 0x1000); ++k)
                ASSERT_EQ(mem_read(static_cast<uint16_t>(0x3000 + k)), static_cast<uint8_t>(c.content[k]))
                    << c.name << ": byte " << k;
        }
    }
}

TEST_F(FilesProgramFileAgainstSrecCat, SavesWhatSrecCatReadsBackByteForByte) {
    // The temporary vector lives until the end of this statement, long enough for the copy.
    std::copy_n(patterned(0xFF00, 11).begin(), 0xFF00, machine.memory);
    // The fill stops before $FFF0. The sixteen vector bytes are set in vector_shadow below and not
    // in the image, so a save that read the image alone would miss them.
    std::fill(machine.memory + 0xFF00, machine.memory + 0xFFF0, 0);
    for (int k = 0; k < 16; ++k) machine.vector_shadow[k] = static_cast<uint8_t>(0xC0 + k);
    struct Name {
        const char* name;
        const char* format;
    };
    // Upper and mixed case are included because the extension chooses the format whatever its
    // case.
    const Name names[] = {{"prog.s19", "-motorola"}, {"PROG.S1", "-motorola"}, {"prog.srec", "-motorola"},
                          {"prog.Mot", "-motorola"}, {"prog.hex", "-intel"},   {"PROG.IHX", "-intel"},
                          {"prog.ihex", "-intel"}};
    struct Range {
        uint16_t start, end;
        unsigned count;
        const char* why;
    };
    // The count is end - start + 1 modulo 65,536. $F000 to $0FFF gives $2000, or 8192, across the
    // wrap. A start one past the end gives 0, which is why 65,535 is the longest range and the
    // whole 65,536 bytes cannot be asked for.
    const Range ranges[] = {
        {0x1000, 0x10FF, 256, "a page"},
        {0x1234, 0x1234, 1, "one byte"},
        {0x2000, 0x2010, 17, "a short last record"},
        {0xF000, 0x0FFF, 8192, "wraps at $FFFF, through the I/O page and the vector shadow"},
        {0xFFF8, 0x0007, 16, "wraps within one record's length"},
        {0x1000, 0x0FFF, 0, "nothing selected"},
        {0x0000, 0xFFFE, 65535, "the longest range"},
    };
    for (const Range& r : ranges) {
        // What a raw save of the range writes, placed at the addresses a
        // record file gives them, is what srec_cat must read back.
        std::optional<unsigned> raw = save("raw.bin", r.start, r.end);
        ASSERT_EQ(raw, r.count) << r.why;
        std::string raw_bytes = content("raw.bin");
        std::string expected;
        for (std::size_t k = 0; k < raw_bytes.size(); ++k) {
            // Follows the wrap, as the saved records must: in the range from $FFF8 the ninth byte
            // belongs at address 0.
            std::size_t address = (r.start + k) & 0xFFFF;
            // A binary file from srec_cat begins at address 0 and has zeros in its gaps, so the
            // expected text grows the same way. For the single byte at $1234 it is $1235 bytes
            // long and only the last one is data.
            if (expected.size() <= address) expected.resize(address + 1, '\0');
            expected[address] = raw_bytes[k];
        }
        for (const Name& n : names) {
            std::string where = std::string(n.name) + ", " + r.why;
            EXPECT_EQ(save(n.name, r.start, r.end), r.count) << where;
            // Such a file holds the end record alone, so its text is compared directly instead.
            if (r.count == 0 && std::string(n.format) == "-intel") {
                // srec_cat refuses an Intel HEX file without data.
                EXPECT_EQ(content(n.name), ":00000001FF\n") << where;
                continue;
            }
            // Removes the result of the previous name, so that what is read below can only come
            // from this run.
            std::filesystem::remove(path("back.bin"));
            ASSERT_TRUE(shell(std::string("srec_cat ") + n.name + " " + n.format + " -o back.bin -binary")) << where;
            std::string back = content("back.bin");
            EXPECT_TRUE(back == expected) << where << ": " << back.size() << " bytes back, " << expected.size()
                                          << " expected";
        }
    }
}

TEST_F(FilesProgramFile, WritesTheRecordsLineByLine) {
    // Twenty bytes are one full record of sixteen and a short one of four, and none of them is
    // zero, so the raw case can be compared with a C string.
    for (int k = 0; k < 20; ++k) machine.memory[0x1000 + k] = static_cast<uint8_t>(0x10 + k);
    struct Case {
        const char* name;
        const char* text;
    };
    // An S-record's count covers address, data and checksum: 2 + 16 + 1 = 19, or $13, for the full
    // record and $07 for the short one. Intel counts the data only, $10 and $04. The S5 record
    // gives the number of data records, 2, and the S9 record takes the start of the range as the
    // start address.
    const Case cases[] = {
        {"prog.s19",
         "S00B000070726F672E73313931\n"  // the base name, without the directory
         "S1131000101112131415161718191A1B1C1D1E1F64\n"
         "S10710102021222352\n"
         "S5030002FA\n"
         "S9031000EC\n"},
        {"prog.hex",
         ":10100000101112131415161718191A1B1C1D1E1F68\n"
         ":041010002021222356\n"
         ":00000001FF\n"},
        {"prog.bin", "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20\x21\x22\x23"},
    };
    for (const Case& c : cases) {
        // The result is 20 in all three formats, since it counts memory bytes and not the length
        // of the file.
        EXPECT_EQ(save(c.name, 0x1000, 0x1013), 20u) << c.name;
        EXPECT_EQ(content(c.name), c.text) << c.name;
    }
}

TEST_F(FilesProgramFile, AFailedWriteCountsNothing) {
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {{"full.s19", "S-records"}, {"full.hex", "Intel HEX"}, {"full.bin", "raw"}};
    for (const Case& c : cases) {
        // /dev/full is written in place and refuses every byte; the name
        // chooses the format.
        OutputFile file;
        ASSERT_TRUE(file.open("/dev/full")) << c.why;
        // The result must be empty and not 0, because 0 is what a successful save of an empty
        // range returns.
        EXPECT_EQ(write_program_file(file, c.name, 0x1000, 0x10FF), std::nullopt) << c.why;
    }
}
