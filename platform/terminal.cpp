#include "platform/terminal.h"

#include <csignal>
#include <ctime>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <vector>

#include "platform/key_decoder.h"

namespace {

void (*resize_handler)() = nullptr;

volatile std::sig_atomic_t resize_noted = 0;
volatile std::sig_atomic_t suspend_noted = 0;
bool resumed = false;

void note_resize(int) { resize_noted = 1; }
void note_suspend(int) { suspend_noted = 1; }

// Without SA_RESTART, so that a blocking read returns and the signal is
// answered at once.
void catch_signal(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// endwin gives the terminal its own modes back (the interrupt keys, echo, the
// cursor); the default action stops the program until the shell continues it.
void stop_for_job_control() {
    endwin();
    release_suspend_signal();
    std::raise(SIGTSTP);
    catch_suspend_signal();
    reset_prog_mode();
    resumed = true;
}

void take_noted_suspend() {
    if (!suspend_noted) return;
    suspend_noted = 0;
    stop_for_job_control();
}

// A read interrupted by a signal fails, and so does the read after it (curses
// keeps the failure queued); a terminal that is really gone reports a hang-up
// or an error, and input that is not a terminal has simply ended.
bool input_gone() {
    if (!isatty(STDIN_FILENO)) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) < 0 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

struct KeySequence {
    const char* bytes;
    int key;
};

// The forms a terminal sends with cursor-key application mode off (CSI) and
// on (SS3), and the VT220 forms of Home and End.
constexpr KeySequence cursor_key_sequences[] = {
    {"\033[A", KEY_UP},   {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},   {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME}, {"\033[1~", KEY_HOME},
    {"\033[F", KEY_END},  {"\033OF", KEY_END},  {"\033[4~", KEY_END},
};

void define_cursor_key_sequences() {
    for (const KeySequence& sequence : cursor_key_sequences) define_key(sequence.bytes, sequence.key);
}

// The keyboard is one stream whichever window reads it, so what a read
// gives back waits for the next read of any window.
std::vector<int> given_back;
std::optional<TypedKey> held_key;

// Reads bytes (wgetch gives a character's bytes one at a time, and every one
// of them, where wget_wch would drop a byte that makes no character together
// with the key after it) and the keys that curses decodes.
class WindowInput : public KeyInput {
public:
    explicit WindowInput(WINDOW* window) : window_(window) {}

    int next(int timeout_ms) override {
        if (!given_back.empty()) {
            int input = given_back.back();
            given_back.pop_back();
            return input;
        }
        wtimeout(window_, timeout_ms);
        return wgetch(window_);
    }

    void give_back(int input) override { given_back.push_back(input); }

private:
    WINDOW* window_;
};

// True for the resize that curses queues as a key of its own when, coming
// back from endwin (Ctrl-Z, a shell command), it finds the terminal's size
// changed; it has then been answered as the resize it is, and is no key.
bool answer_resize_key(int input) {
    if (input != KEY_RESIZE) return false;
    resize_noted = 1;
    answer_screen_signals();
    return true;
}

bool take_held_key(TypedKey& key) {
    if (!held_key) return false;
    key = *held_key;
    held_key.reset();
    return true;
}

}  // namespace

void set_resize_handler(void (*handler)()) { resize_handler = handler; }

void catch_screen_signals() {
    catch_signal(SIGWINCH, note_resize);
    catch_suspend_signal();
}

void catch_suspend_signal() { catch_signal(SIGTSTP, note_suspend); }

void release_suspend_signal() { std::signal(SIGTSTP, SIG_DFL); }

bool answer_screen_signals() {
    if (!resize_noted && !suspend_noted) return false;
    take_noted_suspend();
    resize_noted = 0;
    if (resize_handler) resize_handler();
    if (resumed) {
        resumed = false;
        // endwin turned keypad transmit off; an arrow typed before the next
        // read must still arrive in the form the decoding expects.
        keypad(stdscr, TRUE);
    }
    return true;
}

void await_screen_signal() {
    timespec pause{0, 50 * 1000000L};
    nanosleep(&pause, nullptr);
    take_noted_suspend();
}

TypedKey window_key(WINDOW* window) {
    TypedKey key;
    if (take_held_key(key)) return key;
    // A signal that comes after one read has ended and before the next has
    // begun interrupts nothing, so a terminal's read wakes now and then to
    // answer it. Input that is no terminal ends at its first failed read.
    int wake_ms = isatty(STDIN_FILENO) ? 100 : -1;
    WindowInput input(window);
    for (;;) {
        int first = input.next(wake_ms);
        if (answer_resize_key(first)) continue;
        if (first != ERR) return decode_key(first, input);
        if (!answer_screen_signals() && input_gone()) terminal_lost();
    }
}

bool poll_window_key(WINDOW* window, TypedKey& key) {
    if (take_held_key(key)) return true;
    WindowInput input(window);
    int first = input.next(0);
    if (answer_resize_key(first)) return false;
    if (first == ERR) {
        answer_screen_signals();
        return false;
    }
    key = decode_key(first, input);
    return true;
}

void hold_key(TypedKey key) { held_key = key; }

void decode_keys(WINDOW* window) {
    keypad(window, TRUE);
    // The definitions hold for every window of the screen.
    static bool defined = false;
    if (defined) return;
    define_cursor_key_sequences();
    defined = true;
}
