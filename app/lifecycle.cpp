#include "app/lifecycle.h"

#include <clocale>
#include <initializer_list>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "formats/output_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/terminal.h"

namespace {

constexpr int needed_columns = 80;
// Row 24 is never written while curses runs, so 24 lines hold the screen.
constexpr int needed_lines = 24;

[[noreturn]] void refuse_size(int columns, int lines) {
    std::fprintf(stderr, "morva: the terminal must be at least %d columns by %d lines; it is %d by %d.\n",
                 needed_columns, needed_lines, columns, lines);
    std::exit(0);
}

// False when the size cannot be known: the screen is then drawn as it is.
bool window_too_small(winsize& size) {
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
           (size.ws_col < needed_columns || size.ws_row < needed_lines);
}

void check_window_size() {
    winsize size{};
    if (window_too_small(size)) refuse_size(size.ws_col, size.ws_row);
}

// Written past curses, which is never told of the smaller size (it would cut
// its windows down to it); the repaint afterwards starts from a cleared screen.
void show_size_notice(const winsize& size) {
    clear_whole_screen();
    std::printf("The terminal must be at least %d columns by %d lines; it is %d by %d.", needed_columns,
                needed_lines, size.ws_col, size.ws_row);
    std::fflush(stdout);
}

// Nothing is drawn while the terminal is too small, so nothing lands outside
// it; the program waits (a run pauses) and keys typed meanwhile stay queued.
void wait_while_too_small() {
    winsize size{}, shown{};
    while (window_too_small(size)) {
        if (size.ws_col != shown.ws_col || size.ws_row != shown.ws_row) show_size_notice(size);
        shown = size;
        await_screen_signal();
    }
}

// Then every window is whole again at once, from what curses knows is shown.
void repaint_after_resize() {
    wait_while_too_small();
    wrefresh(curscr);
}

// The one place that cleans up before a signal ends the program.
void restore_and_exit(int) {
    discard_unfinished_save();
    endwin();
    _exit(0);
}

void catch_signals() {
    struct sigaction action {};
    action.sa_handler = restore_and_exit;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
    catch_screen_signals();
}

// Ctrl-C and Ctrl-\ arrive as the characters 3 and 28 instead of signals, so
// that they never end the session, and Ctrl-S, Ctrl-Q and Ctrl-V as 19, 17
// and 22 instead of freezing the screen (and with it a run that writes to the
// display) or quoting the next key; Ctrl-Z keeps its signal. Saved as the
// program's terminal modes, so that endwin (the shell command, Ctrl-Z, every
// exit) gives the user's own keys and flow control back and a resume takes
// them away.
void disable_special_keys() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    modes.c_cc[VLNEXT] = _POSIX_VDISABLE;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

// A terminal that cannot move its cursor cannot show the screen; nothing has
// been drawn yet.
[[noreturn]] void refuse_terminal_type() {
    endwin();
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "morva: terminal type \"%s\" cannot address the cursor\n", term ? term : "");
    std::exit(2);
}

void set_modes() {
    curs_set(0);
    attron(normal_attr);
    set_escdelay(25);
    // Enter then arrives as the carriage return it sends, so that the
    // simulated keyboard can tell it from Ctrl-J.
    nonl();
}

}  // namespace

void start_screen() {
    check_window_size();
    std::setlocale(LC_ALL, "");
    detect_unicode_screen();
    catch_signals();
    if (!newterm(nullptr, stdout, stdin)) {
        const char* term = std::getenv("TERM");
        std::fprintf(stderr, "morva: cannot use the terminal type \"%s\".\n", term ? term : "");
        std::exit(0);
    }
    if (!tigetstr("cup") || tigetstr("cup") == reinterpret_cast<char*>(-1)) refuse_terminal_type();
    if (COLS < needed_columns || LINES < needed_lines) {
        int columns = COLS, lines = LINES;
        endwin();
        refuse_size(columns, lines);
    }
    disable_special_keys();
    set_modes();
    set_resize_handler(repaint_after_resize);
    console_attach();
    create_permanent_windows();
}

// Ctrl-Z during the command stops this program with it, as a shell's would.
void suspend_screen() {
    endwin();
    release_suspend_signal();
}

void resume_screen() {
    catch_suspend_signal();
    reset_prog_mode();
    // Curses takes the terminal's size at its first refresh after endwin: a
    // terminal that the command left too small would cut every window down
    // to it for the rest of the session.
    wait_while_too_small();
    clearok(curscr, TRUE);
    refresh();
    set_modes();
    console_attach();
    create_permanent_windows();
}

void terminal_lost() {
    endwin();
    std::exit(0);
}

void quit_program() {
    endwin();
    delete[] machine.memory;
    machine.memory = nullptr;
    clear_whole_screen();
    std::fflush(stdout);
    std::exit(0);
}
