// Keys are read through a one-cell pad: wgetch never repaints a pad, so
// looking at the keyboard draws nothing, and keypad decoding turns arrow and
// page sequences into one key each. Until curses is attached (never, in
// batch mode) no key is waiting and a wait returns at once.
#include <cerrno>
#include <ctime>

#include "platform/console.h"
#include "platform/curses.h"
#include "platform/key_code.h"
#include "platform/terminal.h"
#include "platform/terminal/keyboard.h"

namespace {

WINDOW* key_pad = nullptr;

// A key looked at but not taken goes back whole: a character as one wide
// character, however many bytes it came in.
void put_back(TypedKey key) {
    if (key.decoded)
        ungetch(key.code);
    else
        unget_wch(static_cast<wchar_t>(key.code));
}

// The next key if one is waiting. A resize or Ctrl-Z noted meanwhile is
// answered here, so that a run sees neither.
bool poll_key(TypedKey& key) {
    nodelay(key_pad, TRUE);
    wint_t code = 0;
    int kind = wget_wch(key_pad, &code);
    nodelay(key_pad, FALSE);
    if (answer_resize_key(kind, code)) return false;
    if (kind == ERR) {
        answer_screen_signals();
        return false;
    }
    key = {kind == KEY_CODE_YES, static_cast<int>(code)};
    return true;
}

}  // namespace

void attach_keyboard() {
    if (key_pad) delwin(key_pad);
    key_pad = newpad(1, 1);
    decode_keys(key_pad);
}

bool key_waiting() {
    if (!key_pad) return false;
    TypedKey key;
    if (!poll_key(key)) return false;
    put_back(key);
    return true;
}

uint16_t read_key() { return machine_key_code(window_key(key_pad)); }

void keyboard_wait() {
    if (key_pad) put_back(window_key(key_pad));
}

uint16_t wait_key() { return read_key(); }

// A resize or Ctrl-Z during the wait is answered at once; the wait then goes
// on for the time left.
void delay_ms(int milliseconds) {
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) == -1 && errno == EINTR) answer_screen_signals();
}

void bell() { beep(); }
