#include "app/os_shell.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/prompt.h"
#include "app/lifecycle.h"
#include "cpu/io_page.h"
#include "exec/status_window.h"

extern char** environ;

namespace {

// The user's interactive shell stands for the interpreter that an empty
// line starts.
const char* interactive_shell() {
    const char* shell = std::getenv("SHELL");
    return shell && *shell ? shell : "/bin/sh";
}

// A job-control shell may leave the terminal to its own process group; take
// it back so that the next read does not stop us.
void reclaim_terminal() {
    if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) == getpgrp()) return;
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTTOU, &ignore, &saved);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    sigaction(SIGTTOU, &saved, nullptr);
}

// Like system(), the interrupt and quit keys reach the command while this
// program ignores them, so that a Ctrl-C ends the command and not the
// simulator; so too at the wait for Return after it, where they are the
// terminal's own keys again.
class InterruptKeysIgnored {
public:
    InterruptKeysIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &saved_interrupt_);
        sigaction(SIGQUIT, &ignore, &saved_quit_);
    }
    ~InterruptKeysIgnored() {
        sigaction(SIGINT, &saved_interrupt_, nullptr);
        sigaction(SIGQUIT, &saved_quit_, nullptr);
    }
    InterruptKeysIgnored(const InterruptKeysIgnored&) = delete;
    InterruptKeysIgnored& operator=(const InterruptKeysIgnored&) = delete;

private:
    struct sigaction saved_interrupt_ {}, saved_quit_ {};
};

// Runs the program, with the interrupt and quit signals at their defaults,
// and waits for it.
void run_and_wait(char* const argv[]) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t child;
    int error = posix_spawn(&child, argv[0], nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "morva: cannot start %s: %s\n", argv[0], std::strerror(error));
    } else {
        int status;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    reclaim_terminal();
}

void run_command(char* line) {
    std::fflush(nullptr);
    if (*line == '\0') {
        std::fputs("Type exit to return to MORVA.\n", stderr);
        char* argv[] = {const_cast<char*>(interactive_shell()), nullptr};
        run_and_wait(argv);
        return;
    }
    char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), line, nullptr};
    run_and_wait(argv);
}

}  // namespace

void os_shell() {
    echo();
    curs_set(1);
    std::string command = prompt({5, 34, 10, 23}, {1, 1, "Type DOS command:", 3, 1, 32, 32}, CursorAfter::shown);
    // The field is read a key at a time; the command gets line mode.
    nocbreak();

    installed_display().clear();
    suspend_screen();
    {
        InterruptKeysIgnored ignored;
        run_command(command.data());
        std::fputs("\nHit <return>.", stderr);
        // Only one character is taken: the rest of the line stays in standard
        // input's buffer for the next Dos command's wait. Ctrl-D counts as the
        // key; a terminal that is really gone ends the program at the next
        // read. A resize meanwhile interrupts the read without being the key.
        int key;
        do {
            errno = 0;
            key = std::getchar();
            if (key == EOF) std::clearerr(stdin);
        } while (key == EOF && errno == EINTR);
    }
    resume_screen();
    show_status();
}
