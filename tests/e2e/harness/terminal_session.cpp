/*
 * Runs a program on a pseudo-terminal and keeps a libvterm screen in step with what it prints.
 * Bytes read by drain() or settle() go into libvterm, whose callbacks update the session's fields;
 * keys and libvterm's own replies go back through write_to_program(). Nothing is read in the
 * background, so the screen, the cursor and the bell count are as fresh as the last read, and a
 * test has to wait before it looks. The same two methods also collect the child's exit status, as
 * hang_up() does once the descriptor is closed.
 */
#include "harness/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

int elapsed_ms(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The first byte carries the length and the top bits, each later byte six more bits: U+2550 (═)
// becomes E2 95 90.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

TerminalSession* session_of(void* user) { return static_cast<TerminalSession*>(user); }

int on_bell(void* user) {
    session_of(user)->on_bell();
    return 1;
}

// Reports the position alone; the false tells on_cursor() to leave the visibility as it is, since
// that arrives as a terminal property.
int on_movecursor(VTermPos pos, VTermPos, int visible, void* user) {
    session_of(user)->on_cursor(pos.row, pos.col, false, visible != 0);
    return 1;
}

// Must return 1, or libvterm drops the property.
int on_settermprop(VTermProp prop, VTermValue* value, void* user) {
    // Row -1 stands for "position unknown", so that a change of visibility does not move the
    // recorded cursor.
    if (prop == VTERM_PROP_CURSORVISIBLE) session_of(user)->on_cursor(-1, -1, true, value->boolean != 0);
    if (prop == VTERM_PROP_ALTSCREEN) session_of(user)->on_altscreen(value->boolean != 0);
    return 1;
}

// Receives encoded keys as well as libvterm's answers to the program's queries; both belong on the
// program's input.
void on_output(const char* bytes, size_t length, void* user) { session_of(user)->write_to_program(bytes, length); }

VTermScreenCallbacks screen_callbacks() {
    VTermScreenCallbacks callbacks{};
    callbacks.bell = on_bell;
    callbacks.movecursor = on_movecursor;
    callbacks.settermprop = on_settermprop;
    return callbacks;
}

// libvterm keeps a pointer to this table, not a copy, so it must outlive the sessions.
const VTermScreenCallbacks callbacks = screen_callbacks();

}  // namespace

TerminalSession::TerminalSession() : TerminalSession(Options{}) {}

TerminalSession::TerminalSession(const Options& options) : rows_(options.rows), columns_(options.columns) {
    vt_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Without this libvterm has no second buffer and refuses the program's switch to the alternate
    // screen.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);

    // Given to forkpty so that the program finds the right size from its first query on.
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        // The child leaves through _exit, which skips the exit handlers and the buffered output
        // copied from the test process. Status 126 means the directory could not be entered, 127
        // that the program could not be started.
        if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
        // Starts from an empty environment, so that the tester's own settings do not change the
        // results. The options come after the defaults and replace them: TERM=vt220 wins over
        // xterm-256color.
        clearenv();
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
        setenv("HOME", "/tmp", 1);
        // putenv keeps the pointer it gets, so each setting needs a string of its own; exec then
        // replaces the memory.
        for (const std::string& setting : options.environment) putenv(strdup(setting.c_str()));
        std::vector<char*> argv{const_cast<char*>(options.program.c_str())};
        for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(options.program.c_str(), argv.data());
        _exit(127);
    }
    // Lets drain() stop when no output is waiting; a blocking read would hang there.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// The check of exited_ keeps the signal from a process id that was already reaped and may be in
// use again. The blocking waitpid after SIGKILL leaves no zombie behind.
TerminalSession::~TerminalSession() {
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
    vterm_free(vt_);
}

// Serves two callbacks that each know half of the state: a negative row keeps the position,
// visible_known false keeps the visibility.
void TerminalSession::on_cursor(int row, int column, bool visible_known, bool visible) {
    if (row >= 0) {
        cursor_row_ = row;
        cursor_column_ = column;
    }
    if (visible_known) cursor_visible_ = visible;
}

// A write may take just part of the bytes, so the rest is offered again. When the terminal's
// buffer is full it waits up to 10 ms for room between tries; on other errors the remaining bytes
// are dropped.
void TerminalSession::write_to_program(const char* bytes, size_t length) {
    if (fd_ < 0) return;
    while (length > 0) {
        ssize_t written = write(fd_, bytes, length);
        if (written < 0) {
            if (errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                poll(&p, 1, 10);
                continue;
            }
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

void TerminalSession::type(const std::string& bytes) { write_to_program(bytes.data(), bytes.size()); }

// Repeated presses are followed by 20 ms of quiet and Esc by 60 ms; a single press of another key
// returns at once, so the caller waits for its effect.
void TerminalSession::press(Key key, int times) {
    // In the order of Key.
    static const VTermKey keys[] = {
        VTERM_KEY_UP,     VTERM_KEY_DOWN,     VTERM_KEY_LEFT,   VTERM_KEY_RIGHT,
        VTERM_KEY_PAGEUP, VTERM_KEY_PAGEDOWN, VTERM_KEY_HOME,   VTERM_KEY_END,
        VTERM_KEY_INS,    VTERM_KEY_DEL,      VTERM_KEY_ENTER,  VTERM_KEY_ESCAPE,
        VTERM_KEY_BACKSPACE,
        static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)),
        static_cast<VTermKey>(VTERM_KEY_FUNCTION(5)),
    };
    for (int i = 0; i < times; ++i) {
        // The modes the program has set so far decide the encoding.
        drain();
        // libvterm encodes the key and passes the bytes to on_output() within this call: Up goes
        // out as ESC [ A, or as ESC O A in application mode.
        vterm_keyboard_key(vt_, keys[static_cast<int>(key)], VTERM_MOD_NONE);
        // A lone Esc is told from a sequence by a pause; keep presses apart.
        if (key == Key::esc || times > 1) settle(key == Key::esc ? 60 : 20);
    }
}

void TerminalSession::type_character(char32_t character) {
    drain();
    vterm_keyboard_unichar(vt_, character, VTERM_MOD_NONE);
}

// libvterm would send Ctrl-I, J, M and [ as CSI u sequences, which xterm
// and tmux do not by default.
void TerminalSession::press_control(char letter) { type(std::string(1, static_cast<char>(letter & 0x1F))); }

// Finds the mode by its effect: the output callback is swapped for one that records, so the Up key
// is encoded but does not reach the program. The old callback must be back before the return, or
// later keys would be appended to a string that no longer exists.
bool TerminalSession::keypad_transmit() {
    drain();
    std::string sent;
    auto record = [](const char* bytes, size_t length, void* user) {
        static_cast<std::string*>(user)->append(bytes, length);
    };
    vterm_output_set_callback(vt_, record, &sent);
    vterm_keyboard_key(vt_, VTERM_KEY_UP, VTERM_MOD_NONE);
    vterm_output_set_callback(vt_, on_output, this);
    return sent == "\033OA";
}

// Does not block. The status can be collected once, so exited_ guards against a second waitpid. A
// program ended by SIGTERM (15) gets status 143.
void TerminalSession::reap() {
    if (exited_ || pid_ <= 0) return;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

// Takes what is there without waiting. After hang_up() it returns before reap(), which is why
// hang_up() reaps for itself.
void TerminalSession::drain() {
    char buffer[65536];
    for (;;) {
        if (fd_ < 0) return;
        ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got > 0) {
            vterm_input_write(vt_, buffer, static_cast<size_t>(got));
            continue;
        }
        break;  // EAGAIN, or EIO once the program has gone
    }
    reap();
}

// Drains before the first check, so a condition that already holds returns without a pause. The
// condition runs many times and should have no side effects.
bool TerminalSession::wait_until(const std::function<bool()>& condition, int timeout_ms) {
    auto start = Clock::now();
    drain();
    while (!condition()) {
        int left = timeout_ms - elapsed_ms(start);
        if (left <= 0) return condition();
        pollfd p{fd_, POLLIN, 0};
        // Slices of at most 10 ms, so that a condition which changes without new output, such as
        // the program's exit, is noticed too.
        poll(&p, 1, left < 10 ? left : 10);
        drain();
    }
    return true;
}

// The size counts bytes, which are at least as many as the cells needed, so the text read may be
// longer and just its start is compared. For "╛", three bytes, up to three cells are read.
bool TerminalSession::wait_text(int row, int column, const std::string& expected, int timeout_ms) {
    return wait_until([&] { return text(row, column, static_cast<int>(expected.size())).rfind(expected, 0) == 0; },
                      timeout_ms);
}

bool TerminalSession::wait_row_contains(int row_number, const std::string& expected, int timeout_ms) {
    return wait_until([&] { return row(row_number).find(expected) != std::string::npos; }, timeout_ms);
}

// Each arrival starts the quiet time afresh. A read error other than EAGAIN, such as EIO once the
// program has gone, ends the wait early.
void TerminalSession::settle(int quiet_ms) {
    auto last = Clock::now();
    char buffer[65536];
    while (elapsed_ms(last) < quiet_ms) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 5) > 0) {
            ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                vterm_input_write(vt_, buffer, static_cast<size_t>(got));
                last = Clock::now();
            } else if (got <= 0 && errno != EAGAIN) {
                break;
            }
        }
    }
    reap();
}

// The three waits run in turn, each with its own limit, and the first failure ends them. The
// positions fit the default 25 by 80 screen.
bool TerminalSession::wait_for_main_screen() {
    // The menu bar is drawn last, its bottom frame line last of all (in either
    // frame style: libvterm misplaces a repeated line-drawing character, so
    // the corner after it is not a reliable sign).
    return wait_text(23, 0, "Total Cycles:", 15000) && wait_text(1, 67, "Quit", 3000) &&
           wait_until([&] { return text(2, 78, 1) == "═" || text(2, 78, 1) == "─"; }, 3000);
}

char32_t TerminalSession::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    // 0 is an empty cell and 0xFFFFFFFF the right half of a wide character. Both read as a blank,
    // so each column gives exactly one character.
    if (c.chars[0] == 0 || c.chars[0] == 0xFFFFFFFF) return U' ';
    return c.chars[0];
}

bool TerminalSession::reverse(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    return c.attrs.reverse != 0;
}

bool TerminalSession::reverse_span(int row, int column, int length) const {
    for (int i = 0; i < length; ++i)
        if (!reverse(row, column + i)) return false;
    return true;
}

// The length counts cells, not bytes, and is cut at the right edge.
std::string TerminalSession::text(int row_number, int column, int length) const {
    std::string out;
    for (int i = 0; i < length && column + i < columns_; ++i) append_utf8(out, cell(row_number, column + i));
    return out;
}

std::string TerminalSession::row(int row_number) const { return text(row_number, 0, columns_); }

std::string TerminalSession::screen() const {
    std::string out;
    // The bar marks the right edge, which makes trailing blanks visible in a failure message.
    for (int r = 0; r < rows_; ++r) out += row(r) + "|\n";
    return out;
}

// Waiting through wait_until() keeps the output flowing; a program blocked on a full terminal
// could not end. A timeout, another status and a signal all give false.
bool TerminalSession::wait_exit_zero(int timeout_ms) {
    wait_until([&] { return exited_; }, timeout_ms);
    return exited_ && exit_status_ == 0;
}

// Closing the master side hangs up the terminal, for which the kernel sends SIGHUP. With fd_ at -1
// later reads, writes and mode queries do nothing. The loop gives the program up to 3 s to end.
void TerminalSession::hang_up() {
    close(fd_);
    fd_ = -1;
    auto start = Clock::now();
    while (!exited_ && elapsed_ms(start) < 3000) {
        reap();
        if (!exited_) usleep(5000);
    }
}

void TerminalSession::send_signal(int signal_number) { kill(pid_, signal_number); }

void TerminalSession::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // libvterm changes size before the program is told, so that the redraw lands on a screen of
    // the new size.
    vterm_set_size(vt_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(fd_, TIOCSWINSZ, &size);
}

// On Linux the master side reports the settings the program made on its own side. On failure modes
// is left untouched.
bool TerminalSession::local_modes(unsigned& modes) const {
    termios settings{};
    if (fd_ < 0 || tcgetattr(fd_, &settings) != 0) return false;
    modes = static_cast<unsigned>(settings.c_lflag);
    return true;
}

bool TerminalSession::input_modes(unsigned& modes) const {
    termios settings{};
    if (fd_ < 0 || tcgetattr(fd_, &settings) != 0) return false;
    modes = static_cast<unsigned>(settings.c_iflag);
    return true;
}
