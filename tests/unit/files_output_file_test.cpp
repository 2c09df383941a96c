/*
 * Runs OutputFile against real files in a temporary directory made anew for each test, and against
 * two devices. A save first opens a name and then passes all bytes to write_and_close; either step
 * can refuse. The tests compare contents, permissions and the number of directory entries
 * afterwards, so a damaged old file or a forgotten temporary one shows up.
 */
#include "files/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class FilesOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/morva-output-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return directory_ + "/" + name; }

    void put(const char* name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }

    // A missing file also reads as an empty string, so a test for an empty file must check
    // separately that it exists.
    std::string content(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory_),
                                                      std::filesystem::directory_iterator()));
    }

    // Gives false for a refused open and for a failed write alike; tests that must tell them apart
    // use OutputFile directly.
    bool save(const char* name, const std::string& bytes) const {
        OutputFile file;
        if (!file.open(name)) return false;
        return file.write_and_close(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    std::string directory_;
};

// Lowers the file-size limit so that writes past it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // an error instead, so it is set before the limit is lowered.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit changes; the hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace

TEST_F(FilesOutputFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
    put("image.bin", "old content that is longer");
    chmod(path("image.bin").c_str(), 0640);
    // The explicit length of 5 keeps the zero byte and the newline; without it the string would
    // end after "new".
    ASSERT_TRUE(save(path("image.bin").c_str(), std::string("new\0\n", 5)));
    EXPECT_EQ(content("image.bin"), std::string("new\0\n", 5));
    struct stat status {};
    ASSERT_EQ(stat(path("image.bin").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1u) << "no temporary file left";
}

TEST_F(FilesOutputFile, CreatesANewFileAndAnEmptyOne) {
    ASSERT_TRUE(save(path("new.bin").c_str(), "abc"));
    EXPECT_EQ(content("new.bin"), "abc");
    ASSERT_TRUE(save(path("empty.bin").c_str(), ""));
    EXPECT_TRUE(std::filesystem::exists(path("empty.bin")));
    EXPECT_EQ(content("empty.bin"), "");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(FilesOutputFile, AFailedWriteLeavesTheExistingFileIntact) {
    // Must come before the limit, since these 33 bytes would themselves exceed the 16 allowed.
    put("image.bin", "the program that was saved before");
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(save(path("image.bin").c_str(), std::string(4096, 'x')));
        EXPECT_FALSE(save(path("fresh.bin").c_str(), std::string(4096, 'x')));
    }
    EXPECT_EQ(content("image.bin"), "the program that was saved before");
    EXPECT_FALSE(std::filesystem::exists(path("fresh.bin"))) << "a failed new file is not left half-written";
    EXPECT_EQ(entries(), 1u) << "no temporary file left";
}

TEST_F(FilesOutputFile, WritesThroughASymbolicLink) {
    put("target.bin", "old");
    std::filesystem::create_symlink(path("target.bin"), path("link.bin"));
    ASSERT_TRUE(save(path("link.bin").c_str(), "new"));
    // Replacing the link itself with a new file would also make "new" readable under its name, so
    // both the link and its target are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.bin")));
    EXPECT_EQ(content("target.bin"), "new");
}

TEST_F(FilesOutputFile, RefusedNames) {
    put("protected.bin", "keep");
    chmod(path("protected.bin").c_str(), 0444);
    struct Case {
        std::string name;
        const char* why;
    };
    const Case cases[] = {
        {"", "an empty name"},
        {path("missing/x.bin"), "a directory that does not exist"},
        {directory_, "a directory"},
        {path("protected.bin/x"), "a path through a file"},
    };
    for (const Case& c : cases) {
        OutputFile file;
        EXPECT_FALSE(file.open(c.name.c_str())) << c.why;
    }
    // Root may write regardless of mode 0444, so the refusal can be expected only from other
    // users.
    if (geteuid() != 0) {
        OutputFile file;
        EXPECT_FALSE(file.open(path("protected.bin").c_str())) << "a write-protected file";
        EXPECT_EQ(content("protected.bin"), "keep");
    }
}

TEST_F(FilesOutputFile, DevicesAreWrittenInPlace) {
    EXPECT_TRUE(save("/dev/null", "abc"));
    OutputFile full;
    // /dev/full opens normally and fails each write for lack of space, so the error has to come
    // from write_and_close.
    ASSERT_TRUE(full.open("/dev/full"));
    EXPECT_FALSE(full.write_and_close(reinterpret_cast<const uint8_t*>("abc"), 3)) << "a full device";
}
