/*
 * Opens regular files and reads them piecewise or whole. A successful open comes first, as it sets
 * the descriptor and the length that the reads work from; the destructor closes the descriptor.
 */
#include "formats/input_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const char* name) {
    // O_NONBLOCK keeps the open itself from waiting for a pipe's writer; the
    // flag means nothing for the regular files that are kept.
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    // Asked of the descriptor, not the name, so the answer is about the very file that was opened.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    length_ = status.st_size;
    return true;
}

long InputFile::read(unsigned char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        // A read interrupted by a signal is tried again; other errors end it.
        if (errno != EINTR) return -1;
    }
}

bool InputFile::read_all(std::string& contents) {
    contents.clear();
    contents.reserve(static_cast<std::size_t>(length_));
    unsigned char buffer[4096];
    while (contents.size() < static_cast<std::size_t>(length_)) {
        // Never asks past the length found at open: 5000 bytes are asked for as 4096 and then 904.
        std::size_t wanted = std::min(sizeof buffer, static_cast<std::size_t>(length_) - contents.size());
        long got = read(buffer, wanted);
        if (got < 0) return false;
        if (got == 0) break;
        contents.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
    }
    return true;
}
