#pragma once
#include <cstddef>
#include <string>

// A regular file opened for reading. Anything else (a missing name, a
// directory, a device, a pipe) is refused at open, so that a read can never
// block on a pipe or run on endlessly from a device.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    bool open(const char* name);
    long long length() const { return length_; }
    // Up to size bytes; 0 at the end of the file, -1 after a read error.
    long read(unsigned char* buffer, std::size_t size);
    // The rest of the file, no more than the length that open reported;
    // false after a read error.
    bool read_all(std::string& contents);

private:
    int fd_ = -1;
    long long length_ = 0;
};
