#include "files/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permissions that a plain create would give: those of the file being
// replaced, or 0666 less the umask for a new name.
mode_t creation_mode(bool exists, const struct stat& status) {
    if (exists) return status.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_all(int fd, const uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool OutputFile::open(const char* name) {
    if (*name == '\0') return false;
    struct stat status {};
    bool exists = ::stat(name, &status) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(status.st_mode)) {
        fd_ = ::open(name, O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        return fd_ >= 0;
    }
    // Through a symbolic link the new file goes beside the linked file, so
    // the link stays a link.
    target_ = name;
    if (exists) {
        // A write-protected file stays protected, as a plain create would
        // leave it, although the directory would allow the replacement.
        if (access(name, W_OK) != 0) return false;
        char resolved[PATH_MAX];
        if (!realpath(name, resolved)) return false;
        target_ = resolved;
    }
    std::string::size_type slash = target_.rfind('/');
    std::string directory = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = directory + "/." + base + ".XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    temporary_ = pattern;
    if (fchmod(fd_, creation_mode(exists, status)) != 0) return false;
    return true;
}

bool OutputFile::write_and_close(const uint8_t* bytes, std::size_t size) {
    bool written = write_all(fd_, bytes, size);
    if (written && !temporary_.empty()) written = fsync(fd_) == 0;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) written = false;
    if (!written || temporary_.empty()) return written;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
}
