/*
 * Buffers stream output and passes it to the file when the buffer fills, on a flush and on close.
 */
#include "batch/output_file_stream.h"

OutputFileStream::OutputFileStream() : std::ostream(this) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

bool OutputFileStream::open(const char* name) { return file_.open(name); }

bool OutputFileStream::close() {
    const bool flushed = flush_buffer();
    // The file is closed first in this expression so that a failed flush cannot skip it.
    return file_.close() && flushed;
}

bool OutputFileStream::flush_buffer() {
    const bool written =
        file_.write(reinterpret_cast<const uint8_t*>(pbase()), static_cast<std::size_t>(pptr() - pbase()));
    // Emptied even after a failed write, so lost bytes are not written again later.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

int OutputFileStream::overflow(int ch) {
    if (!flush_buffer()) return std::char_traits<char>::eof();
    if (ch != std::char_traits<char>::eof()) sputc(static_cast<char>(ch));
    return std::char_traits<char>::not_eof(ch);
}

int OutputFileStream::sync() { return flush_buffer() ? 0 : -1; }
