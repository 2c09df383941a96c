/*
 * Exercises saving through OutputFile, discard_unfinished_save and write_all_or_none on a real
 * file system, in a new temporary directory for each test. A save is an open followed by
 * write_and_close, or by write_unplaced and put_in_place. Normally the bytes go to a hidden file
 * beside the target, which then takes the target's name, so the tests look at directory entries
 * and inode numbers as well as content. Devices, pipes, files with two links and files that cannot
 * get a hidden neighbour are written in place instead. Work that ends the process or gives up
 * privileges runs in a forked child.
 */
#include "formats/output_file.h"
#include "formats/output_set.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives each test an empty directory of its own. The entry counts rely on that: a leftover hidden
// file shows up as one entry too many.
class FilesOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters with the name it chose, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/morva-output-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return directory_ + "/" + name; }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next step. An existing file is truncated and keeps its mode.
    void put(const char* name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }

    // Reads all bytes, zeros included. A missing file also gives an empty string, so a test that
    // expects an empty file must check separately that it exists.
    std::string content(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Counts names that start with a dot as well, but not the entries . and .. which the iterator
    // skips.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory_),
                                                      std::filesystem::directory_iterator()));
    }

    // One complete save, false when either the open or the write fails. The OutputFile is
    // destroyed before the caller looks at the directory, so its cleanup has already happened.
    static bool save(const char* name, const std::string& bytes, int stalled_write_ms = STALLED_WRITE_MS) {
        OutputFile file(stalled_write_ms);
        if (!file.open(name)) return false;
        return file.write_and_close(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    // Tells a replaced file from one written in place: a replacement brings a new inode number, an
    // in-place write keeps the old one. 0 stands for a file that cannot be examined.
    ino_t inode(const char* name) const {
        struct stat status {};
        return stat(path(name).c_str(), &status) == 0 ? status.st_ino : 0;
    }

    // The names in the directory that start with a dot: replacement files.
    std::size_t hidden_entries() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory_))
            if (entry.path().filename().string().front() == '.') ++count;
        return count;
    }

    std::string directory_;
};

// Lowers the file-size limit so that writes past it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ kills the process on a write past the limit. Ignored, the write fails
        // with EFBIG instead and the code being tested gets to handle the error.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the old handler returns, so no write can raise the signal in
        // between with its default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

// Runs the work in a child process and gives its exit status, or -1 when it
// did not exit normally.
int status_of_child(const std::function<int()>& work) {
    pid_t child = fork();
    // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
    // child neither repeats pending output nor carries on as a second test run.
    if (child == 0) _exit(work());
    int status = 0;
    // A child killed by a signal gives -1, which no caller can mistake for an exit status of 0 to
    // 255.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

constexpr uid_t nobody = 65534;
// Differs from the 0 and 1 that report the result of the work, so a failed change of user is not
// taken for a failed save.
constexpr int cannot_drop_privileges = 2;

// The result of the work as an unprivileged user: as root in a child that
// has become nobody, since root ignores directory permissions. Empty when
// root cannot become nobody here.
std::optional<bool> without_privileges(const std::function<bool()>& work) {
    // An ordinary user is already bound by directory permissions, so the work runs directly and no
    // child is needed.
    if (geteuid() != 0) return work();
    int status = status_of_child([&] {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) return cannot_drop_privileges;
        return work() ? 0 : 1;
    });
    if (status == cannot_drop_privileges) return std::nullopt;
    // A child that ended abnormally has status -1 and counts as false, not as empty, so a crash
    // fails the test and does not skip it.
    return status == 0;
}

// Changes only the immutable bit and writes the other flags back as read. Gives false where the
// file system has no such flags or the process may not set them.
bool set_immutable(const std::string& name, bool on) {
    int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // Runs only if the flags were read. Otherwise the 0 from above would be written back and clear
    // the flags that were set.
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// The state that a signal handler ending the program during a save sees.
void discard_and_exit(int) {
    discard_unfinished_save();
    // _exit may be called from a signal handler, unlike exit. Status 0 tells the parent that the
    // handler ran, as opposed to the 1 and 3 used in the child.
    _exit(0);
}

}  // namespace

TEST_F(FilesOutputFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
    put("image.bin", "old content that is longer");
    // Unlike the 0644 that a new file gets under the common umask 022, so a mode that was not
    // carried over shows.
    chmod(path("image.bin").c_str(), 0640);
    // The explicit count of 5 keeps the zero byte and the newline; built from the literal alone,
    // the string would stop after "new".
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
    // Needed beside the content check, because content() gives "" for a missing file too.
    EXPECT_TRUE(std::filesystem::exists(path("empty.bin")));
    EXPECT_EQ(content("empty.bin"), "");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(FilesOutputFile, AFailedWriteLeavesTheExistingFileIntact) {
    put("image.bin", "the program that was saved before");
    {
        // At most 16 of the 4096 bytes can be written, so the save fails partway and not at the
        // open.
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
    // A new file put at the link's own name would turn the link into a plain file and leave
    // target.bin with its old bytes. The checks below look for both.
    std::filesystem::create_symlink(path("target.bin"), path("link.bin"));
    ASSERT_TRUE(save(path("link.bin").c_str(), "new"));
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
    // Root may write to a file of mode 0444, so the refusal can be expected only from an ordinary
    // user.
    if (geteuid() != 0) {
        OutputFile file;
        EXPECT_FALSE(file.open(path("protected.bin").c_str())) << "a write-protected file";
        EXPECT_EQ(content("protected.bin"), "keep");
    }
}

TEST_F(FilesOutputFile, DevicesAreWrittenInPlace) {
    EXPECT_TRUE(save("/dev/null", "abc"));
    OutputFile full;
    // /dev/full opens normally and fails each write with ENOSPC, so the error has to come out of
    // write_and_close.
    ASSERT_TRUE(full.open("/dev/full"));
    EXPECT_FALSE(full.write_and_close(reinterpret_cast<const uint8_t*>("abc"), 3)) << "a full device";
}

TEST_F(FilesOutputFile, APipeWithNoReaderIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    // Should the open wait for a reader, the alarm ends the test.
    alarm(10);
    OutputFile file;
    // A plain blocking open of a pipe for writing waits until somebody opens it for reading, and
    // here nobody does.
    bool opened = file.open(path("pipe").c_str());
    alarm(0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(entries(), 1u) << "nothing beside the pipe";
}

TEST_F(FilesOutputFile, APipeWhoseReaderNeverReadsFailsInsteadOfWaitingForGood) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    // With O_NONBLOCK a pipe opens for reading even when there is no writer, so the reader is in
    // place before the save starts.
    int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // More than a pipe holds; should the write wait for good, the alarm ends the test.
    alarm(20);
    // A Linux pipe holds 65536 bytes by default, so the write stalls long before 300000. The limit
    // of 50 ms takes the place of the default to keep the test short.
    bool saved = save(path("pipe").c_str(), std::string(300000, 'x'), 50);
    alarm(0);
    // Closed only after the save. Without a reader the write would fail with a broken pipe, which
    // is another case than a stall.
    close(reader);
    EXPECT_FALSE(saved);
}

TEST_F(FilesOutputFile, APipeWithAReaderGetsEveryByte) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // More than a pipe holds, so that the writer has to wait for the reader.
    std::string bytes(300000, '\0');
    // Gives neighbouring bytes different values, 0, 7, 14 and so on modulo 256, so that a lost or
    // repeated piece shows in the comparison unless its size is a multiple of 256.
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 7);
    std::string received;
    // Until the save opens the pipe a read finds no writer and returns 0 at
    // once, so the reader waits for the bytes rather than for an end.
    std::thread reading([&] {
        // Back to blocking reads, so that the thread waits for data while the writer has the pipe
        // open and does not get EAGAIN, which would end the loop.
        fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ends on the byte count. The deadline, checked between reads, stops the loop when the
        // save delivers too little and reads keep returning 0.
        while (received.size() < bytes.size() && std::chrono::steady_clock::now() < deadline) {
            const ssize_t got = read(reader, buffer, sizeof buffer);
            if (got > 0)
                received.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else if (errno != EINTR)
                break;
        }
    });
    bool saved = save(path("pipe").c_str(), bytes);
    // The thread appends to received without a lock, so the string may be looked at only after the
    // join.
    reading.join();
    close(reader);
    EXPECT_TRUE(saved);
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes and not 300000 bytes.
    EXPECT_TRUE(received == bytes) << "received " << received.size() << " of " << bytes.size() << " bytes";
}

TEST_F(FilesOutputFile, AFileThatCannotBeReplacedIsWrittenInPlace) {
    // mkdtemp creates the directory with mode 0700, which would keep another user from reaching
    // the folder inside.
    chmod(directory_.c_str(), 0755);  // for nobody, when the test runs as root
    struct Case {
        std::string name;
        std::function<bool(const std::string& directory)> lock;    // false when it cannot be set up here
        // Has to undo the lock completely, or the folder could not be removed at the end of the
        // case.
        std::function<void(const std::string& directory)> unlock;
        // Set where the lock consists of permission bits, which root ignores. The immutable flag
        // holds for root as well, so that case runs without a change of user.
        bool unprivileged;
        const char* why;
    };
    // 250 bytes is itself a valid name, since the limit is 255. The hidden name is 8 bytes longer
    // and would need 258.
    const std::string long_name(250, 'n');  // its hidden name beside it would be too long
    const Case cases[] = {
        {"image.bin", [](const std::string& d) { return chmod(d.c_str(), 0555) == 0; },
         [](const std::string& d) { chmod(d.c_str(), 0755); }, true, "a directory the user cannot write to"},
        {"image.bin", [](const std::string& d) { return set_immutable(d, true); },
         [](const std::string& d) { set_immutable(d, false); }, false, "an immutable directory"},
        {long_name, [](const std::string&) { return true; }, [](const std::string&) {}, false,
         "a name too long for a new name beside it"},
    };
    for (const Case& c : cases) {
        const std::string folder = path("folder");
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/" + c.name;
        std::ofstream(file, std::ios::binary) << "the old content, longer than the new";
        // As root the file would belong to root and nobody could not write to it. Given away, only
        // the directory stands in the way of the save.
        if (geteuid() == 0) chown(file.c_str(), nobody, nobody);
        struct stat before {};
        stat(file.c_str(), &before);
        if (!c.lock(folder)) {
            std::printf("note: %s cannot be set up here; not checked\n", c.why);
        } else {
            std::optional<bool> saved = c.unprivileged ? without_privileges([&] { return save(file.c_str(), "new"); })
                                                       : std::optional<bool>(save(file.c_str(), "new"));
            // Comes before the checks and the removal, since an immutable directory does not let
            // its entries be deleted.
            c.unlock(folder);
            if (!saved) {
                std::printf("note: %s needs an unprivileged user, which cannot be had here; not checked\n", c.why);
            } else {
                EXPECT_TRUE(*saved) << c.why;
                std::ifstream in(file, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "new")
                    << c.why;
                struct stat after {};
                stat(file.c_str(), &after);
                // The same inode number shows that the bytes went into the existing file and no
                // other file took its name.
                EXPECT_EQ(after.st_ino, before.st_ino) << c.why << ": the same file";
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                        std::filesystem::directory_iterator()),
                          1)
                    << c.why << ": nothing left beside it";
            }
        }
        std::filesystem::remove_all(folder);
    }
}

// Giving image.bin a new file would separate the two names and leave other.bin with the old bytes,
// so a file with a second hard link has to keep its inode.
TEST_F(FilesOutputFile, AFileWithTwoLinksIsWrittenInPlaceForBoth) {
    put("image.bin", "the old content, longer than the new");
    ASSERT_EQ(link(path("image.bin").c_str(), path("other.bin").c_str()), 0);
    ASSERT_TRUE(save(path("image.bin").c_str(), "new"));
    EXPECT_EQ(content("image.bin"), "new");
    EXPECT_EQ(content("other.bin"), "new") << "the other name sees the new bytes";
    EXPECT_EQ(inode("image.bin"), inode("other.bin"));
    EXPECT_EQ(entries(), 2u) << "no temporary file left";
}

TEST_F(FilesOutputFile, AReplacementKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
    put("image.bin", "old");
    ASSERT_EQ(chown(path("image.bin").c_str(), 12345, 23456), 0);
    // Changing the owner clears the set-group bit, which must come back.
    ASSERT_EQ(chmod(path("image.bin").c_str(), 02750), 0);
    ino_t old_inode = inode("image.bin");
    ASSERT_TRUE(save(path("image.bin").c_str(), "new"));
    EXPECT_EQ(content("image.bin"), "new");
    // The old and the new file exist side by side until the new one takes the name, so they cannot
    // have the same inode number.
    EXPECT_NE(inode("image.bin"), old_inode) << "replaced, not written in place";
    struct stat status {};
    ASSERT_EQ(stat(path("image.bin").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 12345u);
    EXPECT_EQ(status.st_gid, 23456u);
    // The mask 07777 takes in the set-user, set-group and sticky bits, which 0777 would hide.
    EXPECT_EQ(status.st_mode & 07777, 02750u);
}

TEST_F(FilesOutputFile, ASignalDuringASaveLeavesNoNewFile) {
    struct Case {
        void (*interrupt)(OutputFile& file);
        const char* why;
    };
    const Case cases[] = {
        {[](OutputFile&) { raise(SIGTERM); }, "between the open and the write"},
        {[](OutputFile& file) {
             // The write past the limit raises SIGXFSZ in the middle of it.
             rlimit limit{16, 16};
             // Both limits go down for good, which is harmless because this runs in a child that
             // ends right after. Here SIGXFSZ has a handler, so it interrupts the write and does
             // not just make it fail.
             setrlimit(RLIMIT_FSIZE, &limit);
             std::string bytes(4096, 'x');
             file.write_and_close(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
         },
         "in the middle of the write"},
    };
    for (const Case& c : cases) {
        put("image.bin", "old");
        // The handler ends the process, so each case needs a child. The status is 0 from the
        // handler, 1 when the open failed, 3 when no signal arrived and -1 when a signal killed
        // the child outright.
        int status = status_of_child([&] {
            for (int signal_number : {SIGTERM, SIGXFSZ}) std::signal(signal_number, discard_and_exit);
            OutputFile file;
            if (!file.open(path("image.bin").c_str())) return 1;
            c.interrupt(file);
            return 3;  // the signal did not end the save
        });
        EXPECT_EQ(status, 0) << c.why;
        EXPECT_EQ(content("image.bin"), "old") << c.why;
        EXPECT_EQ(entries(), 1u) << c.why << ": no new file left";
    }
}

TEST_F(FilesOutputFile, DiscardingRemovesOnlyAnUnfinishedSave) {
    put("image.bin", "old");
    {
        OutputFile file;
        ASSERT_TRUE(file.open(path("image.bin").c_str()));
        EXPECT_EQ(hidden_entries(), 1u) << "the new file is being written";
        // Called while the OutputFile is still alive. The hidden file disappears at once, and the
        // later write has to report failure because there is nothing left to put in place.
        discard_unfinished_save();
        EXPECT_EQ(hidden_entries(), 0u);
        EXPECT_FALSE(file.write_and_close(reinterpret_cast<const uint8_t*>("new"), 3)) << "nothing to put in place";
    }
    EXPECT_EQ(content("image.bin"), "old");
    ASSERT_TRUE(save(path("image.bin").c_str(), "new"));
    // After a completed save there is nothing unfinished, so the call must leave the file alone.
    discard_unfinished_save();
    EXPECT_EQ(content("image.bin"), "new") << "a finished save stays";
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesOutputFile, ANewNameNearTheLengthLimitIsWritten) {
    const std::string accented = "\xC3\xA9";  // two bytes, one character
    struct Case {
        std::string name;
        const char* why;
    };
    // The hidden name is 8 bytes longer than the name itself: 247 + 8 = 255 just fits, while 248 +
    // 8 = 256 does not.
    const Case cases[] = {
        {std::string(247, 'n'), "the longest name whose hidden name fits"},
        {std::string(248, 'n'), "a hidden name one byte too long"},
        {std::string(255, 'n'), "the longest name"},
        {std::string(1, 'n') + [&] {
             // Grows by two bytes up to 254, which makes 255 with the single n in front. That n
             // puts every accented character at an odd offset, so a cut after an even number of
             // bytes splits one.
             std::string text;
             while (text.size() < 254) text += accented;
             return text;
         }(),
         "a cut that would fall inside a character"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(save(path(c.name.c_str()).c_str(), "new")) << c.why;
        EXPECT_EQ(content(c.name.c_str()), "new") << c.why;
        EXPECT_EQ(hidden_entries(), 0u) << c.why << ": no hidden file left";
        // Clears the directory for the next case and for the final count of 0.
        std::filesystem::remove(path(c.name.c_str()));
    }
    EXPECT_FALSE(save(path(std::string(256, 'n').c_str()).c_str(), "new")) << "a name longer than any may be";
    EXPECT_EQ(entries(), 0u);
}

TEST_F(FilesOutputFile, WrittenButNotYetInPlace) {
    put("image.bin", "old");
    {
        // The block ends the object's life after write_unplaced but before put_in_place, so its
        // destructor has to remove the hidden file.
        OutputFile file;
        ASSERT_TRUE(file.open(path("image.bin").c_str()));
        ASSERT_TRUE(file.write_unplaced(reinterpret_cast<const uint8_t*>("new"), 3));
        EXPECT_EQ(content("image.bin"), "old") << "the old bytes stand until the new file is put in place";
        EXPECT_EQ(hidden_entries(), 1u);
    }
    EXPECT_EQ(content("image.bin"), "old") << "never put in place, the new file goes";
    EXPECT_EQ(entries(), 1u);
    OutputFile file;
    ASSERT_TRUE(file.open(path("image.bin").c_str()));
    ASSERT_TRUE(file.write_unplaced(reinterpret_cast<const uint8_t*>("new"), 3));
    // Only this step changes what image.bin shows, and it uses up the hidden file, so one entry
    // remains.
    ASSERT_TRUE(file.put_in_place());
    EXPECT_EQ(content("image.bin"), "new");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesOutputFile, OutputsWrittenTogetherAreAllOrNone) {
    struct Case {
        std::vector<PlannedOutput> outputs;
        rlim_t size_limit;
        std::string failed;  // empty when all are written
        const char* why;
    };
    const std::string big(4096, 'x');
    // The failures come at different stages: an open, a write past 16 bytes, and a device that is
    // listed first but fails only once the files are complete. In each of them the files already
    // prepared must not take their places.
    const Case cases[] = {
        {{{path("a.s19"), "A"}, {path("a.lst"), "L"}, {path("a.sym"), "S"}}, RLIM_INFINITY, "", "all three"},
        {{{path("a.s19"), "A"}, {path("missing/a.sym"), "S"}}, RLIM_INFINITY, path("missing/a.sym"),
         "the last cannot be opened"},
        {{{path("a.s19"), "A"}, {path("a.lst"), big}, {path("a.sym"), "S"}}, 16, path("a.lst"),
         "the second cannot be written"},
        {{{"/dev/full", "D"}, {path("a.s19"), "A"}}, RLIM_INFINITY, "/dev/full",
         "a device that fails, written after the files are complete"},
    };
    for (const Case& c : cases) {
        // A successful case replaces the contents, so every case starts again from "old".
        for (const char* name : {"a.s19", "a.lst", "a.sym"}) put(name, "old");
        std::string failed;
        {
            // The block lifts the limit before the checks and before the next case writes its
            // files.
            FileSizeLimit limit(c.size_limit);
            failed = write_all_or_none(c.outputs);
        }
        EXPECT_EQ(failed, c.failed) << c.why;
        for (const PlannedOutput& output : c.outputs) {
            // Passes over outputs with no file to compare: /dev/full lies outside the directory,
            // and the missing folder never existed.
            if (output.name.rfind(directory_, 0) != 0 || output.name.find("missing") != std::string::npos) continue;
            // Cuts off the directory and the slash, because content() puts them in front again.
            const std::string name = output.name.substr(directory_.size() + 1);
            EXPECT_EQ(content(name.c_str()), c.failed.empty() ? output.bytes : "old") << c.why << ": " << name;
        }
        EXPECT_EQ(hidden_entries(), 0u) << c.why;
    }
}
