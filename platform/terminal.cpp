#include "platform/terminal.h"

namespace {

void (*resize_handler)() = nullptr;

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

}  // namespace

void set_resize_handler(void (*handler)()) { resize_handler = handler; }

TypedKey window_key(WINDOW* window) {
    for (;;) {
        wint_t key = 0;
        int kind = wget_wch(window, &key);
        if (kind == ERR) terminal_lost();
        if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
            if (resize_handler) resize_handler();
            continue;
        }
        return {kind == KEY_CODE_YES, static_cast<int>(key)};
    }
}

void decode_keys(WINDOW* window) {
    keypad(window, TRUE);
    // The definitions hold for every window of the screen.
    static bool defined = false;
    if (defined) return;
    define_cursor_key_sequences();
    defined = true;
}
