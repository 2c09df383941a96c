#pragma once
#include <cstdint>

// The terminal primitives that the screens and the run loops need. The
// program links the curses implementation (platform/terminal/); the unit
// tests and benchmarks link a recording one (tests/unit/support/). The
// machine's display side effects go instead through the display that each
// front end installs (cpu/io_page.h).

// Makes the display area and the keyboard reader; called whenever curses
// has been started or resumed.
void console_attach();

// Display area: 80 columns by 19 lines at screen rows 3 to 21.
constexpr int DISPLAY_COLUMNS = 80;
constexpr int DISPLAY_LINES = 19;

// While deferred, display changes reach the terminal only at console_flush,
// so that a fast run is not slowed by a repaint per character.
void console_defer(bool deferred);
void console_flush();
// Queues the whole area to be painted again, over whatever window covers it,
// at the next screen update (doupdate or any window's refresh).
void console_touch();

// Keyboard: the test never waits and never takes the key; the read takes keys
// in typed order, with the character code in the low 8 bits (0 for keys
// without a character such as arrows). A control sequence that names no key
// is no key here at all.
//
// Ctrl-C typed at the keyboard (the byte 3 from the terminal) reads as this
// value of its own, no character and no other key's code, so that a
// character whose code page 437 code is 3 reaches the 6809 as 3.
constexpr uint16_t INTERRUPT_KEY = 0xFF00;
bool key_waiting();
uint16_t read_key();
// Blocks without spinning until a key is waiting, and leaves it waiting.
void keyboard_wait();
// Blocks until a key is waiting, then takes it.
uint16_t wait_key();

// A wait of the full time whatever is typed; typed keys stay queued.
void delay_ms(int milliseconds);
void bell();
