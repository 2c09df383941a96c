#pragma once
#include "platform/curses.h"

// One key as the window's keypad decoding delivers it: either a character
// (its Unicode code point) or a decoded key (KEY_LEFT, KEY_F(1) and friends).
struct TypedKey {
    bool decoded;
    int code;
};

inline bool is_character(TypedKey key, int character) { return !key.decoded && key.code == character; }
inline bool is_decoded(TypedKey key, int code) { return key.decoded && key.code == code; }
// Enter arrives as 10 or 13 depending on the terminal modes, or decoded.
inline bool is_enter(TypedKey key) {
    return is_character(key, 10) || is_character(key, 13) || is_decoded(key, KEY_ENTER);
}

// True for the resize that curses queues as a key of its own when, coming
// back from endwin (Ctrl-Z, a shell command), it finds the terminal's size
// changed; it has then been answered as the resize it is, and is no key.
bool answer_resize_key(int kind, wint_t key);

// Blocks for one key on the window. A resize is never a key: the handler
// repaints the screen and the read goes on. An error means the terminal is
// gone (end of input or hang-up), and the program leaves instead of spinning.
TypedKey window_key(WINDOW* window);

// Called after every resize, and after the program comes back from Ctrl-Z,
// before the read goes on.
void set_resize_handler(void (*handler)());

// Turns on keypad decoding for a window that reads keys. Both the CSI and the
// SS3 forms of the cursor keys, Home and End are known, whichever the
// terminal's mode or its description gives, so that such a key is one decoded
// key everywhere and its letters never arrive as typed characters.
void decode_keys(WINDOW* window);

// Resize (SIGWINCH) and Ctrl-Z (SIGTSTP) are caught before curses starts, so
// that curses neither shrinks its windows to a smaller terminal nor repaints
// inside a signal handler: the handlers only note the signal and interrupt
// the read, and the program answers it at the next key read or poll.
void catch_screen_signals();
// Answers a resize or a Ctrl-Z noted since the last call: Ctrl-Z hands the
// terminal back and stops the program until it is continued; both then call
// the resize handler and turn keypad decoding back on. True when there was one.
bool answer_screen_signals();
// For the resize handler while the screen cannot be drawn: sleeps until a
// signal or a short time has passed, and carries out a Ctrl-Z meanwhile.
void await_screen_signal();
// Lets Ctrl-Z stop the program at once (while a shell command runs), or be
// noted again.
void release_suspend_signal();
void catch_suspend_signal();

// Ends curses and the program with status 0; used when the terminal is gone.
[[noreturn]] void terminal_lost();
