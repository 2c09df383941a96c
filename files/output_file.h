#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A file written so that a failed write never destroys what the name held:
// a regular file (or a new name) is written as a new file beside it and put
// in its place only once complete; a device or a pipe is written in place,
// since it cannot be replaced.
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
    // any of it fails, with the old file left as it was.
    bool write_and_close(const uint8_t* bytes, std::size_t size);

private:
    int fd_ = -1;
    std::string target_;     // the name to put the new file in place of
    std::string temporary_;  // empty when writing in place
};
