// Keys are read through a one-cell pad: wgetch never repaints a pad, so
// looking at the keyboard draws nothing, and keypad decoding turns arrow and
// page sequences into one key each. Until curses is attached (never, in
// batch mode) no key is waiting and a wait returns at once.
#include <cerrno>
#include <ctime>

#include "platform/console.h"
#include "platform/curses.h"
#include "platform/terminal.h"
#include "platform/terminal/keyboard.h"

namespace {

WINDOW* key_pad = nullptr;

int take(bool wait) {
    nodelay(key_pad, wait ? FALSE : TRUE);
    return wgetch(key_pad);
}

// Decoded keys (KEY_LEFT and friends) carry no character: their low 8 bits are 0.
uint16_t key_code(int key) { return static_cast<uint16_t>(key < 256 ? key : (key & 0xFF) << 8); }

}  // namespace

void attach_keyboard() {
    if (key_pad) delwin(key_pad);
    key_pad = newpad(1, 1);
    keypad(key_pad, TRUE);
}

bool key_waiting() {
    if (!key_pad) return false;
    int key = take(false);
    if (key == ERR) return false;
    ungetch(key);
    return true;
}

uint16_t read_key() {
    int key = take(true);
    if (key == ERR) terminal_lost();
    return key_code(key);
}

void keyboard_wait() {
    if (!key_pad) return;
    int key = take(true);
    if (key == ERR) terminal_lost();
    ungetch(key);
}

uint16_t wait_key() { return read_key(); }

void delay_ms(int milliseconds) {
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

void bell() { beep(); }
