#pragma once
#include <array>
#include <ostream>
#include <streambuf>

#include "formats/output_file.h"

// An OutputFile written as a stream through a large buffer, so that a long
// listing costs little more than its text. The file is opened as every
// output is: never waiting on a pipe without a reader, nor for long on one
// that stops reading.
class OutputFileStream : private std::streambuf, public std::ostream {
public:
    OutputFileStream();
    OutputFileStream(const OutputFileStream&) = delete;
    OutputFileStream& operator=(const OutputFileStream&) = delete;

    // False when the file cannot be created.
    bool open(const char* name);
    // Writes what is buffered and closes; false when any of it was lost.
    bool close();

private:
    int overflow(int ch) override;
    int sync() override;
    bool flush_buffer();

    OutputFile file_;
    std::array<char, 1 << 16> buffer_;
};
