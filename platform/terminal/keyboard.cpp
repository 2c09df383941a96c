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

// A control sequence that names no key means nothing to the simulated
// keyboard: it is no key there at all.
bool means_something(TypedKey key) { return !is_decoded(key, UNNAMED_KEY); }

TypedKey next_key() {
    for (;;) {
        TypedKey key = window_key(key_pad);
        if (means_something(key)) return key;
    }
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
    while (poll_window_key(key_pad, key)) {
        if (!means_something(key)) continue;
        hold_key(key);
        return true;
    }
    return false;
}

uint16_t read_key() { return machine_key_code(next_key()); }

void keyboard_wait() {
    if (key_pad) hold_key(next_key());
}

uint16_t wait_key() { return read_key(); }

// A resize or Ctrl-Z during the wait is answered at once; the wait then goes
// on for the time left.
void delay_ms(int milliseconds) {
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) == -1 && errno == EINTR) answer_screen_signals();
}

void bell() { beep(); }
