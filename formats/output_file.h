#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct stat;

// A file written so that a failed write never destroys what the name held:
// a regular file (or a new name) is written as a new file beside it and put
// in its place only once complete, with the old file's permissions and,
// where the system allows, its owner and group. What cannot be replaced is
// written in place: a device or a pipe, a file with other hard links (a
// replacement would cut them off), and a writable file in a directory that
// takes no new name. Opening never waits: a pipe with no reader is refused;
// and a write that cannot go on for the stalled-write time (a pipe whose
// reader never reads, a device that never takes the bytes) fails, so that
// it never holds the screen or a script for good.
constexpr int STALLED_WRITE_MS = 5000;

class OutputFile {
public:
    explicit OutputFile(int stalled_write_ms = STALLED_WRITE_MS) : stalled_write_ms_(stalled_write_ms) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes a new file that was never put in place.
    ~OutputFile();

    // False when the file cannot be created.
    bool open(const char* name);
    // Writes the bytes, closes, and puts the new file in place; false when
    // any of it fails, with the old file left as it was unless it had to be
    // written in place.
    bool write_and_close(const uint8_t* bytes, std::size_t size);
    // The same in parts: write as often as needed, then close, which is
    // false when any write or the close failed.
    bool write(const uint8_t* bytes, std::size_t size);
    bool close();

    // write_and_close in two steps, for files that must all be written or
    // none: the first writes and closes, leaving a new file beside the old
    // one (false when that fails, the new file gone); the second puts it in
    // place. A file written in place is final after the first step.
    bool write_unplaced(const uint8_t* bytes, std::size_t size);
    bool put_in_place();
    // close's first step, after writes in parts.
    bool close_unplaced();
    bool writes_in_place() const { return temporary_.empty(); }

private:
    bool open_in_place(const char* name);
    // 0, or the error with which the new file could not be created.
    int create_replacement(const std::string& target, bool new_name);
    bool take_over_attributes(const struct stat* old);
    bool finish_replacement(bool put_in_place);

    int stalled_write_ms_;
    int fd_ = -1;
    uint64_t size_ = 0;      // the bytes written
    bool failed_ = false;    // a write failed
    bool regular_ = false;   // a regular file, which is cut to length and synced
    std::string target_;     // the name to put the new file in place of
    std::string temporary_;  // empty when writing in place
    bool pending_ = false;   // temporary_ is the one discard_unfinished_save removes
};

// Removes the new file of the save under way, if there is one, so that a
// signal that ends the program leaves no hidden file behind. Safe to call
// from a signal handler.
void discard_unfinished_save();
