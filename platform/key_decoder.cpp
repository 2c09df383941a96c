#include "platform/key_decoder.h"

#include <cwchar>
#include <vector>

namespace {

constexpr int control_c = 3;
constexpr int escape = 27;
constexpr int del = 127;

// The terminal sends a key's bytes in one write; a pause this long inside a
// sequence or a character means that the rest is not coming.
constexpr int rest_of_key_ms = 50;

bool is_byte(int input) { return input >= 0 && input <= 0xFF; }

// ECMA-48: parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F run up
// to one final byte 0x40-0x7E. A sequence cut short, or broken by a byte
// that cannot stand in it, is still one key; the breaking byte is left.
TypedKey control_sequence(KeyInput& input) {
    for (;;) {
        int next = input.next(rest_of_key_ms);
        if (next >= 0x20 && next <= 0x3F) continue;
        if (next != ERR && !(next >= 0x40 && next <= 0x7E)) input.give_back(next);
        return {true, UNNAMED_KEY};
    }
}

// A pause after Esc has already been waited for by curses, which returns
// Esc at once only when more bytes followed that it does not know.
TypedKey after_escape(KeyInput& input) {
    int next = input.next(0);
    if (next == '[' || next == 'O') return control_sequence(input);
    if (next != ERR) input.give_back(next);
    return {false, escape};
}

// The bytes that the first one begins, decoded in the locale. When they
// cannot make a character, the first byte alone is the invalid key and the
// ones read after it are decoded afresh.
TypedKey multibyte_character(int first, KeyInput& input) {
    std::vector<int> taken{first};
    std::mbstate_t state{};
    for (;;) {
        char byte = static_cast<char>(taken.back());
        wchar_t character = 0;
        std::size_t result = std::mbrtowc(&character, &byte, 1, &state);
        if (result != static_cast<std::size_t>(-2) && result != static_cast<std::size_t>(-1))
            return {false, static_cast<int>(character)};
        int next = result == static_cast<std::size_t>(-2) ? input.next(rest_of_key_ms) : ERR;
        if (is_byte(next)) {
            taken.push_back(next);
            continue;
        }
        if (next != ERR) input.give_back(next);
        for (std::size_t i = taken.size() - 1; i > 0; --i) input.give_back(taken[i]);
        return {true, INVALID_BYTE_KEY};
    }
}

}  // namespace

TypedKey decode_key(int first, KeyInput& input) {
    if (!is_byte(first)) return {true, first};
    switch (first) {
    case escape: return after_escape(input);
    case control_c: return {true, CONTROL_C_KEY};
    // Terminals send DEL for Backspace whatever their description says.
    case del: return {true, KEY_BACKSPACE};
    default: break;
    }
    if (first < 0x80) return {false, first};
    return multibyte_character(first, input);
}
