/*
 * Checks how program files are loaded into the emulated memory and how ranges of it are read back.
 * The fixture gives each test a fresh global machine over a filled image and an empty temporary
 * file. The loading tests write bytes to that file, open it with InputFile and hand it to
 * load_program_file, then look at the machine itself. Addresses wrap at 0xFFFF, and the top 16,
 * from 0xFFF0, belong to machine.vector_shadow instead of the image.
 */
#include "formats/program_image.h"
#include "formats/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpu/machine_state.h"
#include "support/console_recorder.h"

namespace {

class FilesProgramImage : public ::testing::Test {
protected:
    void SetUp() override {
        machine = MachineState{};
        // 0xEE marks bytes that nothing has written, so a test can tell an untouched address from
        // a loaded zero.
        image_.assign(MEMORY_SIZE, 0xEE);
        machine.memory = image_.data();
        console_record_reset();
        // mkstemp replaces the X's in place, so the pattern must be a writable array. It also
        // creates the file; only the name is kept.
        char pattern[] = "/tmp/morva-image-XXXXXX";
        int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = pattern;
    }
    void TearDown() override {
        unlink(path_.c_str());
        // image_ dies with the fixture, so the global pointer must not outlive it.
        machine.memory = nullptr;
    }

    void write_file(const std::vector<uint8_t>& bytes) {
        FILE* file = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    std::vector<uint8_t> image_;
    std::string path_;
};

// Byte k is k * 7 + 1 modulo 256, so neighbours differ: 1, 8, 15, and k = 37 gives 260, stored as
// 4.
std::vector<uint8_t> counting(std::size_t count) {
    std::vector<uint8_t> bytes(count);
    for (std::size_t k = 0; k < count; ++k) bytes[k] = static_cast<uint8_t>(k * 7 + 1);
    return bytes;
}

}  // namespace

TEST_F(FilesProgramImage, LoadAtF000WrapsAndFillsTheVectorShadow) {
    std::vector<uint8_t> bytes = counting(8192);
    // Keep the I/O page quiet: no display output, no clear.
    for (std::size_t k = 0xF00; k < 0x1000; ++k) bytes[k] = 0;
    write_file(bytes);
    InputFile file;
    ASSERT_TRUE(file.open(path_.c_str()));
    EXPECT_EQ(file.length(), 8192);
    ProgramLoad load = load_program_file(file, path_, 0xF000);
    ASSERT_TRUE(load.loaded) << load.error;
    EXPECT_EQ(load.bytes, 8192u);
    for (unsigned k = 0; k < 8192; ++k) {
        // The first 4096 bytes reach 0xFFFF; k = 0x1000 gives 0x10000, masked to 0x0000, and the
        // last byte lands at 0x0FFF.
        unsigned address = (0xF000 + k) & 0xFFFF;
        if (address >= 0xFFF0) {
            EXPECT_EQ(machine.vector_shadow[address - 0xFFF0], bytes[k]) << "shadow at " << address;
            EXPECT_EQ(machine.memory[address], 0xEE) << "image under the shadow at " << address;
        } else {
            ASSERT_EQ(machine.memory[address], bytes[k]) << "address " << address;
        }
    }
    EXPECT_EQ(machine.memory[0x1000], 0xEE) << "nothing after the last byte";
}

TEST_F(FilesProgramImage, LoadedBytesHaveTheEffectOfStores) {
    // At $FF00: a character 'A' drawn, then $FF04 clears the display area.
    write_file({'A', 0, 0, 0, 0x01});
    InputFile file;
    ASSERT_TRUE(file.open(path_.c_str()));
    ASSERT_TRUE(load_program_file(file, path_, 0xFF00).loaded);
    // back() below is undefined on an empty list, so this check has to stop the test.
    ASSERT_FALSE(console_record.events.empty());
    EXPECT_NE(std::find(console_record.events.begin(), console_record.events.end(), "write 41"),
              console_record.events.end());
    EXPECT_EQ(console_record.events.back(), "clear");
}

TEST_F(FilesProgramImage, OnlyRegularFilesOpen) {
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {{"/tmp", "a directory"}, {"/dev/null", "a device"}, {"", "an empty name"},
                          {"/nonexistent/x", "a missing file"}};
    for (const Case& c : cases) {
        InputFile file;
        EXPECT_FALSE(file.open(c.name)) << c.why;
    }
    std::string fifo = path_ + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    InputFile file;
    EXPECT_FALSE(file.open(fifo.c_str())) << "a pipe, refused without waiting for a writer";
    unlink(fifo.c_str());
}

TEST_F(FilesProgramImage, ReadRangeIsInclusiveAndWraps) {
    // The shift binds tighter than the XOR: 0x1234 holds 0x34 ^ 0x12 = 0x26, so equal offsets in
    // different pages differ. From 0xFF00 up the image keeps 0xEE.
    for (unsigned a = 0; a < 0xFF00; ++a) machine.memory[a] = static_cast<uint8_t>(a ^ a >> 8);
    for (unsigned i = 0; i < 16; ++i) machine.vector_shadow[i] = static_cast<uint8_t>(0xA0 + i);
    struct Case {
        uint16_t start, end;
        std::size_t count;
        const char* why;
    };
    // The count is end - start + 1 modulo 65536: 0x0FFF - 0xF000 + 1 gives 0x2000, or 8192, while
    // 0x0000 to 0xFFFF comes to 65536 and so to 0.
    const Case cases[] = {
        {0x0000, 0x00FF, 256, "a page"},           {0x1234, 0x1234, 1, "one byte"},
        {0xF000, 0x0FFF, 8192, "wraps at $FFFF"},  {0x0000, 0xFFFF, 0, "end one below the start"},
        {0x1000, 0x0FFF, 0, "end one below the start"}, {0x0001, 0x0000, 0, "end one below the start"},
        {0x0000, 0xFFFE, 65535, "the longest range"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = read_image(c.start, c.end);
        ASSERT_EQ(bytes.size(), c.count) << c.why;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            uint16_t address = static_cast<uint16_t>(c.start + k);
            uint8_t expected = address >= 0xFFF0 ? machine.vector_shadow[address - 0xFFF0]
                               : address >= 0xFF00 ? machine.memory[address]
                                                   : static_cast<uint8_t>(address ^ address >> 8);
            ASSERT_EQ(bytes[k], expected) << c.why << " at " << address;
        }
    }
}
