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

// Blocks for one key on the window. A resize is never a key: the handler
// repaints the screen and the read goes on. An error means the terminal is
// gone (end of input or hang-up), and the program leaves instead of spinning.
TypedKey window_key(WINDOW* window);

// Called after every resize, before the read goes on.
void set_resize_handler(void (*handler)());

// Turns on keypad decoding for a window that reads keys. Both the CSI and the
// SS3 forms of the cursor keys, Home and End are known, whichever the
// terminal's mode or its description gives, so that such a key is one decoded
// key everywhere and its letters never arrive as typed characters.
void decode_keys(WINDOW* window);

// Ends curses and the program with status 0; used when the terminal is gone.
[[noreturn]] void terminal_lost();
