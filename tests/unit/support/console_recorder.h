#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// What the recording display (installed for every test) and the recording
// seam saw: every display call as a short text
// ("goto 3 4", "write 41", "delete_top_line", "clear", "keyboard_wait",
// "delay 4000", "bell"), and a queue of keys that tests type. The display
// buffer follows the display calls as behind the real seam.
struct ConsoleRecord {
    std::vector<std::string> events;
    std::deque<uint16_t> keys;
};

extern ConsoleRecord console_record;

// Forgets all events and queued keys, and blanks the display buffer.
void console_record_reset();
