#include "formats/output_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The new file of the save under way, for discard_unfinished_save; empty
// when there is none. It changes only while signals are blocked, so that a
// handler never sees half a name, nor a file created but not yet named here.
char pending_name[PATH_MAX + 16];

class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &saved_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t saved_;
};

// The permissions that a plain create would give: those of the file being
// replaced, or 0666 less the umask for a new name.
mode_t creation_mode(const struct stat* old) {
    if (old) return old->st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The errors with which a directory refuses a new name while the file in it
// may still be written.
bool refuses_new_name(int error) { return error == EACCES || error == EPERM || error == ENAMETOOLONG; }

// True when the descriptor takes more bytes within the time; a signal
// (resize, Ctrl-Z) only shortens the wait to the time left.
bool writable_within(int fd, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd output{fd, POLLOUT, 0};
        int ready = poll(&output, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool write_all(int fd, const uint8_t* bytes, std::size_t size, int stalled_write_ms) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN && writable_within(fd, stalled_write_ms)) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The longest name the directory takes.
std::size_t longest_name(const std::string& directory) {
    long longest = pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// The name cut short where ".NAME.XXXXXX" would be longer than a name in
// the directory may be. The cut falls before a UTF-8 continuation byte,
// never inside a character.
std::string cut_to_fit(const std::string& directory, std::string base) {
    constexpr std::size_t added = sizeof ".." - 1 + sizeof "XXXXXX" - 1;
    const std::size_t longest = longest_name(directory);
    if (base.size() + added > longest) {
        std::size_t cut = longest > added ? longest - added : 0;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    return base;
}

}  // namespace

void discard_unfinished_save() {
    if (pending_name[0] == '\0') return;
    ::unlink(pending_name);
    pending_name[0] = '\0';
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) finish_replacement(false);
}

bool OutputFile::open(const char* name) {
    if (*name == '\0') return false;
    struct stat status {};
    if (::stat(name, &status) != 0) {
        if (errno != ENOENT) return false;
        // A new name; a dangling symbolic link is itself replaced.
        return create_replacement(name, true) == 0 && take_over_attributes(nullptr);
    }
    if (!S_ISREG(status.st_mode)) return open_in_place(name);
    // A write-protected file stays protected, as a plain create would leave
    // it, although the directory would allow the replacement.
    if (access(name, W_OK) != 0) return false;
    // The other names would keep the old bytes.
    if (status.st_nlink > 1) return open_in_place(name);
    // Through a symbolic link the new file goes beside the linked file, so
    // the link stays a link.
    char resolved[PATH_MAX];
    if (!realpath(name, resolved)) return false;
    if (int error = create_replacement(resolved, false)) return refuses_new_name(error) && open_in_place(name);
    return take_over_attributes(&status);
}

bool OutputFile::open_in_place(const char* name) {
    // O_NONBLOCK makes the open of a pipe that has no reader fail at once
    // instead of waiting for one, and keeps a device from waiting; it stays
    // on, so that the writes wait only as long as write_all allows.
    int fd = ::open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    regular_ = S_ISREG(status.st_mode);
    return true;
}

int OutputFile::create_replacement(const std::string& target, bool new_name) {
    std::string::size_type slash = target.rfind('/');
    std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // An existing file whose hidden name would be too long is written in
    // place, like one in a directory that takes no new name; a new name has
    // nothing to write in place, so its hidden name is cut to fit.
    std::string pattern = directory + "." + (new_name ? cut_to_fit(directory, base) : base) + ".XXXXXX";
    SignalsBlocked blocked;
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    fd_ = fd;
    regular_ = true;
    target_ = target;
    temporary_ = pattern;
    // Only one save is under way at a time; should another be, it keeps its
    // claim.
    if (pending_name[0] == '\0' && pattern.size() < sizeof pending_name) {
        std::memcpy(pending_name, pattern.c_str(), pattern.size() + 1);
        pending_ = true;
    }
    return 0;
}

bool OutputFile::take_over_attributes(const struct stat* old) {
    // Changing the owner clears the set-user and set-group bits, so the mode
    // comes after it. A user who may not give the file away keeps the group
    // where it is one of theirs.
    if (old && fchown(fd_, old->st_uid, old->st_gid) != 0 && errno == EPERM)
        fchown(fd_, static_cast<uid_t>(-1), old->st_gid);
    if (fchmod(fd_, creation_mode(old)) == 0) return true;
    ::close(fd_);
    fd_ = -1;
    finish_replacement(false);
    return false;
}

// Puts the new file in place, or removes it, with no moment at which a
// signal would find it gone from pending_name but still on disk.
bool OutputFile::finish_replacement(bool put_in_place) {
    SignalsBlocked blocked;
    bool placed = put_in_place && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!placed) ::unlink(temporary_.c_str());
    if (pending_) pending_name[0] = '\0';
    pending_ = false;
    temporary_.clear();
    return placed;
}

bool OutputFile::write_and_close(const uint8_t* bytes, std::size_t size) {
    write(bytes, size);
    return close();
}

bool OutputFile::write(const uint8_t* bytes, std::size_t size) {
    failed_ = failed_ || !write_all(fd_, bytes, size, stalled_write_ms_);
    size_ += size;
    return !failed_;
}

bool OutputFile::close() { return close_unplaced() && put_in_place(); }

bool OutputFile::write_unplaced(const uint8_t* bytes, std::size_t size) {
    write(bytes, size);
    return close_unplaced();
}

bool OutputFile::close_unplaced() {
    bool written = !failed_;
    // In place, the old bytes past the new end go only now, so that a save
    // no longer than the file needs no more room than it had.
    if (written && regular_) written = ftruncate(fd_, static_cast<off_t>(size_)) == 0 && fsync(fd_) == 0;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) written = false;
    if (!written && !temporary_.empty()) finish_replacement(false);
    return written;
}

bool OutputFile::put_in_place() {
    if (temporary_.empty()) return true;
    return finish_replacement(true);
}
