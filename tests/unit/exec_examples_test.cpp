// The example programs that users load: each image agrees with the listing
// beside it, and each program does what its listing says.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cpu/execute.h"
#include "disasm/listing_line.h"
#include "exec/run_loop.h"
#include "exec_fixture.h"
#include "formats/program_file.h"

namespace {

// The line of the last instruction listed.
ListingLine listing_line;

// Three parent steps lead from tests/unit/exec_examples_test.cpp to the root. The path is fixed at
// compile time, so the tests need the source tree to stay where it was compiled.
const std::filesystem::path examples = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

// One instruction or data line: "AAAA  BB BB ..  label  mnemonic operand".
struct ListedLine {
    uint16_t address;
    std::vector<uint8_t> bytes;
    std::string mnemonic;
};

// Reads by fixed columns: the address in 0 to 3, the bytes in 6 to 19, the mnemonic as the first
// word from 32 on. A missing file gives an empty vector, which the caller has to check. A line
// with fewer than 32 characters makes substr throw.
std::vector<ListedLine> read_listing(const std::string& name) {
    std::ifstream file(examples / (name + ".lst"));
    std::vector<ListedLine> lines;
    std::string text;
    while (std::getline(file, text)) {
        if (text.empty() || text[0] == ';') continue;
        ListedLine line{static_cast<uint16_t>(std::stoul(text.substr(0, 4), nullptr, 16)), {}, {}};
        // Fourteen characters hold up to five byte pairs with the spaces between them. The limit
        // keeps labels from being read as hex.
        std::istringstream bytes(text.substr(6, 14));
        std::string byte;
        while (bytes >> byte) line.bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
        std::istringstream(text.substr(32)) >> line.mnemonic;
        lines.push_back(line);
    }
    return lines;
}

// Binary mode keeps the bytes unchanged. A missing file gives an empty vector.
std::vector<uint8_t> read_image(const std::string& name) {
    std::ifstream file(examples / (name + ".bin"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using ExamplesTest = ExecTest;

TEST_F(ExamplesTest, ImagesAgreeWithTheirListingsAndTheDisassembler) {
    for (const char* name : {"greeting", "echo", "sync_echo", "count_loop", "puthex"}) {
        reset();
        std::vector<ListedLine> lines = read_listing(name);
        std::vector<uint8_t> image_bytes = read_image(name);
        ASSERT_FALSE(lines.empty()) << name;
        // Grows line by line, so its size is the offset at which the next line must start: after a
        // first line of three bytes the next address has to be $1003. Gaps and overlaps both fail.
        std::vector<uint8_t> listed;
        for (const ListedLine& line : lines) {
            EXPECT_EQ(line.address, 0x1000 + listed.size()) << name << ": lines follow each other";
            listed.insert(listed.end(), line.bytes.begin(), line.bytes.end());
        }
        EXPECT_EQ(image_bytes, listed) << name;
        // The disassembler reads machine.memory, so the image must lie at its listed addresses
        // before the second pass over the lines.
        place(0x1000, image_bytes);
        for (const ListedLine& line : lines) {
            // Data lines take part in the byte comparison above but hold no instruction to
            // disassemble.
            if (line.mnemonic == "fcc" || line.mnemonic == "fcb") continue;
            listing_line = disassemble_instruction(machine.memory, line.address);
            EXPECT_EQ(listing_line.mnemonic, line.mnemonic) << name << " at " << std::hex << line.address;
            EXPECT_EQ(listing_line.length, static_cast<int>(line.bytes.size()))
                << name << " at " << std::hex << line.address;
        }
    }
}

// The S-record copies carry their image at $1000 and start there, so that
// loading one with an empty address gives what loading the raw image at
// $1000 gives, with PC set.
TEST_F(ExamplesTest, SRecordCopiesHoldTheirImagesAndStartAt1000) {
    for (const char* name : {"greeting", "echo", "sync_echo", "count_loop", "puthex"}) {
        // Zeroes the memory, so bytes left by the previous program cannot make the next comparison
        // succeed.
        reset();
        InputFile file;
        std::filesystem::path records = examples / (std::string(name) + ".s19");
        ASSERT_TRUE(file.open(records.c_str())) << name;
        ProgramLoad load = load_program_file(file, records.string(), std::nullopt);
        ASSERT_TRUE(load.loaded) << name << ": " << load.error;
        std::vector<uint8_t> image_bytes = read_image(name);
        EXPECT_EQ(load.bytes, image_bytes.size()) << name;
        // machine.memory points at the fixture's image, so the loaded bytes can be compared there
        // directly.
        EXPECT_EQ(std::vector<uint8_t>(image.begin() + 0x1000, image.begin() + 0x1000 + image_bytes.size()), image_bytes)
            << name;
        EXPECT_EQ(machine.pc, 0x1000) << name;
    }
}

TEST_F(ExamplesTest, GreetingIsDrawnFromColumn30OfRow9) {
    place(0x1000, read_image("greeting"));
    machine.pc = 0x1000;
    // The run stops when PC reaches $1019, before the instruction there is executed.
    set_breakpoints({0x1019});
    ASSERT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::breakpoint);
    std::vector<std::string> expected;
    const std::string greeting = "Hello from the 6809!";
    // Each character gives a cursor move and a write: H gives "goto 30 9" and "write 48", and the
    // 20 characters end at column 49. The whole event list is compared, so an extra console event
    // fails too.
    for (size_t i = 0; i < greeting.size(); ++i) {
        char write[16];
        std::snprintf(write, sizeof write, "write %02X", greeting[i]);
        expected.push_back("goto " + std::to_string(30 + i) + " 9");
        expected.push_back(write);
    }
    EXPECT_EQ(console_record.events, expected);
}

TEST_F(ExamplesTest, EchoDrawsTypedKeysAndEndsLinesOnEnter) {
    for (const char* name : {"echo", "sync_echo"}) {
        reset();
        place(0x1000, read_image(name));
        machine.pc = 0x1000;
        // The final 27 is Esc, which ends the run; it must not appear among the writes.
        type({'o', 'k', 27});
        EXPECT_EQ(run_until_stopped(breakpoint_map(breakpoint_table)), RunStop::escape) << name;
        std::vector<std::string> writes;
        for (const std::string& event : console_record.events)
            if (event.rfind("write", 0) == 0) writes.push_back(event);
        EXPECT_EQ(writes, (std::vector<std::string>{"write 6F", "write 6B"})) << name;
    }
    reset();
    place(0x1000, read_image("echo"));
    machine.pc = 0x1000;
    // Codes 10 and 13 both end a line, and each is drawn as the pair 0D 0A.
    type({'a', 10, 'b', 13, 27});
    run_until_stopped(breakpoint_map(breakpoint_table));
    std::vector<std::string> writes;
    for (const std::string& event : console_record.events)
        if (event.rfind("write", 0) == 0) writes.push_back(event);
    EXPECT_EQ(writes, (std::vector<std::string>{"write 61", "write 0D", "write 0A", "write 62", "write 0D", "write 0A"}));
}

TEST_F(ExamplesTest, CountLoopRunsItsListedNumberOfInstructions) {
    place(0x1000, read_image("count_loop"));
    machine.pc = 0x1000;
    long instructions = 0;
    // Steps the processor directly instead of using the run loop, so that each instruction can be
    // counted. The one at $101D ends the count and is not included.
    while (machine.pc != 0x101D) {
        execute_instruction();
        ++instructions;
    }
    EXPECT_EQ(instructions, 6291713);
}

}  // namespace
