/*
 * Implements the console calls for tests without a terminal. Display calls are noted as text in
 * console_record and passed on to the display buffer, while key reads take from the queue that a
 * test filled. The record is global, so a test that counts on a clean one must reset it first.
 */
#include "support/console_recorder.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/display_buffer.h"

ConsoleRecord console_record;

void console_record_reset() {
    console_record = ConsoleRecord{};
    display_buffer_clear();
}

static void note(const std::string& event) { console_record.events.push_back(event); }

void console_attach() {}

// The display buffer follows, as it does behind the curses seam.
void console_goto(int column, int row) {
    note("goto " + std::to_string(column) + " " + std::to_string(row));
    display_buffer_goto(column, row);
}

void console_write(uint8_t ch) {
    char text[16];
    // Two digits at least, so byte 0x0A is noted as "write 0A".
    std::snprintf(text, sizeof text, "write %02X", ch);
    note(text);
    display_buffer_write(ch);
}

void console_delete_top_line() {
    note("delete_top_line");
    display_buffer_delete_top_line();
}

void console_clear() {
    note("clear");
    display_buffer_clear();
}
// Neither call leaves an event, so deferred and immediate drawing record alike.
void console_defer(bool) {}
void console_flush() {}

bool key_waiting() { return !console_record.keys.empty(); }

// With nothing typed a read gets Esc, so that a loop under test always ends.
uint16_t read_key() {
    if (console_record.keys.empty()) return 27;
    uint16_t key = console_record.keys.front();
    console_record.keys.pop_front();
    return key;
}

void keyboard_wait() { note("keyboard_wait"); }
uint16_t wait_key() { return read_key(); }
// Only the length is noted and no time passes, so tests of long delays stay quick.
void delay_ms(int milliseconds) { note("delay " + std::to_string(milliseconds)); }
void bell() { note("bell"); }
