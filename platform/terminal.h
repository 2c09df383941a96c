#pragma once
#include "platform/curses.h"

// One key as the key reader delivers it: either a character (its Unicode
// code point) or a decoded key (KEY_LEFT, KEY_F(1) and friends, or one of
// the reader's own keys below).
struct TypedKey {
    bool decoded;
    int code;
};

// The reader's own decoded keys, with codes that curses never gives: Ctrl-C
// as the terminal sends it (the byte 3), so that it is told from a character
// whose code page 437 code is 3; a byte that is no character in the locale;
// and a control sequence that names no key the terminal description knows,
// which means nothing anywhere.
constexpr int CONTROL_C_KEY = -2;
constexpr int INVALID_BYTE_KEY = -3;
constexpr int UNNAMED_KEY = -4;

inline bool is_character(TypedKey key, int character) { return !key.decoded && key.code == character; }
inline bool is_decoded(TypedKey key, int code) { return key.decoded && key.code == code; }
// Enter arrives as 10 or 13 depending on the terminal modes, or decoded.
inline bool is_enter(TypedKey key) {
    return is_character(key, 10) || is_character(key, 13) || is_decoded(key, KEY_ENTER);
}

// Blocks for one key on the window. A resize is never a key: the handler
// repaints the screen and the read goes on. An error means the terminal is
// gone (end of input or hang-up), and the program leaves instead of spinning.
TypedKey window_key(WINDOW* window);
// Takes a key if one is waiting, without blocking; a resize or Ctrl-Z noted
// meanwhile is answered here instead.
bool poll_window_key(WINDOW* window, TypedKey& key);
// Puts a key taken back whole, to be the next key that any window reads.
void hold_key(TypedKey key);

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

// Clears the whole terminal through stdout, after stdout's text so far, with
// the description's own sequence and its padding carried out.
void clear_whole_screen();

// Ends curses and the program with status 0; used when the terminal is gone.
[[noreturn]] void terminal_lost();
