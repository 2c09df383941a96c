#include "support/console_recorder.h"

#include <cstdio>

#include "cpu/io_page.h"
#include "platform/console.h"
#include "platform/display_buffer.h"

ConsoleRecord console_record;

void console_record_reset() {
    console_record = ConsoleRecord{};
    display_buffer_clear();
}

static void note(const std::string& event) { console_record.events.push_back(event); }

void console_attach() {}

namespace {

// The display buffer follows, as it does behind the terminal's display.
class RecordingDisplay final : public Display {
public:
    void goto_position(int column, int row) override {
        note("goto " + std::to_string(column) + " " + std::to_string(row));
        display_buffer_goto(column, row);
    }

    void write(uint8_t ch) override {
        char text[16];
        std::snprintf(text, sizeof text, "write %02X", ch);
        note(text);
        display_buffer_write(ch);
    }

    void delete_top_line() override {
        note("delete_top_line");
        display_buffer_delete_top_line();
    }

    void clear() override {
        note("clear");
        display_buffer_clear();
    }
};

RecordingDisplay recording_display;
// Installed before any test runs, as a front end installs its own at start-up.
const bool installed = (install_display(recording_display), true);

}  // namespace

void console_defer(bool) {}
void console_flush() {}
void console_touch() {}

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
