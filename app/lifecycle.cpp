#include "app/lifecycle.h"

#include <clocale>
#include <initializer_list>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "files/output_file.h"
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

void check_window_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
        (size.ws_col < needed_columns || size.ws_row < needed_lines))
        refuse_size(size.ws_col, size.ws_row);
}

void restore_and_exit(int) {
    discard_unfinished_save();
    endwin();
    _exit(0);
}

void catch_signals() {
    struct sigaction action {};
    action.sa_handler = restore_and_exit;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

void set_modes() {
    curs_set(0);
    attron(normal_attr);
    set_escdelay(25);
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
    if (COLS < needed_columns || LINES < needed_lines) {
        int columns = COLS, lines = LINES;
        endwin();
        refuse_size(columns, lines);
    }
    set_modes();
    console_attach();
    create_permanent_windows();
}

void suspend_screen() { endwin(); }

void resume_screen() {
    reset_prog_mode();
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
    const char* clear = tigetstr("clear");
    std::fputs(clear && clear != reinterpret_cast<char*>(-1) ? clear : "\033[H\033[2J", stdout);
    std::fflush(stdout);
    std::exit(0);
}
