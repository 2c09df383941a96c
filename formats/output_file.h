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
// and a write that cannot go on for 5 seconds (a pipe whose reader never
// reads) fails.
class OutputFile {
public:
    OutputFile() = default;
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

    // write_and_close in two steps, for files that must all be written or
    // none: the first writes and closes, leaving a new file beside the old
    // one (false when that fails, the new file gone); the second puts it in
    // place. A file written in place is final after the first step.
    bool write_unplaced(const uint8_t* bytes, std::size_t size);
    bool put_in_place();
    bool writes_in_place() const { return temporary_.empty(); }

private:
    bool open_in_place(const char* name);
    // 0, or the error with which the new file could not be created.
    int create_replacement(const std::string& target, bool new_name);
    bool take_over_attributes(const struct stat* old);
    bool finish_replacement(bool put_in_place);

    int fd_ = -1;
    bool regular_ = false;   // a regular file, which is cut to length and synced
    std::string target_;     // the name to put the new file in place of
    std::string temporary_;  // empty when writing in place
    bool pending_ = false;   // temporary_ is the one discard_unfinished_save removes
};

// Removes the new file of the save under way, if there is one, so that a
// signal that ends the program leaves no hidden file behind. Safe to call
// from a signal handler.
void discard_unfinished_save();
