#pragma once
#include "platform/terminal.h"

// What the key reader reads from: bytes as the terminal sent them, and the
// keys that curses decodes from the sequences its terminal description
// names (KEY_LEFT and friends, KEY_MIN and up).
class KeyInput {
public:
    virtual ~KeyInput() = default;
    // The next input if one comes within the time, else ERR.
    virtual int next(int timeout_ms) = 0;
    // Gives inputs back, last first; next returns them before reading on.
    virtual void give_back(int input) = 0;
};

// One key from the input that starts with first. Every byte is a key or part
// of one: a character in the locale's encoding; a byte that is no character
// there as INVALID_BYTE_KEY, the bytes after it untouched; Ctrl-C as
// CONTROL_C_KEY and DEL as Backspace; a control sequence (Esc [ parameters
// and final byte, Esc O and final byte) that curses does not decode as one
// UNNAMED_KEY. Esc alone, or before anything else, stays the character 27.
TypedKey decode_key(int first, KeyInput& input);
