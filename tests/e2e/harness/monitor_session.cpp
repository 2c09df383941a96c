/*
 * Reads and writes the emulated memory through the Monitor menu's own pages, using keys and screen
 * text alone. Writing splits the bytes into editor pages of up to 256, types each one and checks
 * the end of the page before leaving. Reading opens a dump page and parses its hex digits. Both
 * start from the main menu bar and wait until their page has gone, so calls can be chained.
 */
#include "harness/monitor_session.h"

#include <algorithm>
#include <cstdio>

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

std::string hex2(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

bool choose_monitor_entry(TerminalSession& session, MonitorEntry entry) {
    session.type("m");
    session.press(Key::enter);
    if (!session.wait_text(3, 25, "Execute")) return false;
    int index = static_cast<int>(entry);
    if (index > 0) session.press(Key::down, index);
    session.press(Key::enter);
    return true;
}

namespace {

// The editor's grid: the page line at screen row 5 + offset / 16, byte
// digits at column 9 + 3 * (offset % 16).
int grid_row(int offset) { return 5 + offset / 16; }
// Offset 17 is the second byte of the second line: row 6, column 12.
int grid_column(int offset) { return 9 + 3 * (offset % 16); }

// Takes 1 to 256 bytes, as many as one editor page holds.
bool poke_page(TerminalSession& session, uint16_t address, const uint8_t* bytes, int count) {
    if (!choose_monitor_entry(session, MonitorEntry::modify_memory)) return false;
    if (!session.wait_text(11, 27, "Starting address:")) return false;
    session.type(hex4(address) + "\r");
    if (!session.wait_text(4, 1, "ADDRESS 00")) return false;
    // Each byte is opened with Enter, typed as two digits and closed with Enter; Right then moves
    // to the next.
    for (int i = 0; i < count; ++i) {
        session.press(Key::enter);
        session.type(hex2(bytes[i]) + "\r");
        session.press(Key::right);
    }
    int last = count - 1;
    // After the last byte the cursor stands one cell further, except on a full page, where it
    // stays on offset 255.
    int cursor = std::min(count, 255);
    // Digits and cursor together show that the last keys have been handled, so Esc cannot cut the
    // entry short.
    bool shown = session.wait_until([&] {
        return session.text(grid_row(last), grid_column(last), 2) == hex2(bytes[last]) &&
               session.cursor_row() == grid_row(cursor) && session.cursor_column() == grid_column(cursor);
    });
    if (!shown) return false;
    session.press(Key::esc);
    return session.wait_until([&] { return session.text(4, 1, 7) != "ADDRESS"; });
}

}  // namespace

bool poke_memory(TerminalSession& session, uint16_t address, const std::vector<uint8_t>& bytes) {
    // 300 bytes at $1000 go as 256 at $1000 and 44 at $1100. Addresses wrap past $FFFF to $0000.
    for (size_t done = 0; done < bytes.size(); done += 256) {
        int count = static_cast<int>(std::min<size_t>(256, bytes.size() - done));
        if (!poke_page(session, static_cast<uint16_t>(address + done), bytes.data() + done, count)) return false;
    }
    return true;
}

bool open_dump(TerminalSession& session, const std::string& address) {
    if (!choose_monitor_entry(session, MonitorEntry::dump_memory)) return false;
    if (!session.wait_text(10, 34, "Memory DUMP")) return false;
    session.type(address + "\r");
    // Rows go out top to bottom: the dump window's bottom corner comes last.
    return session.wait_text(20, 79, "╛") && session.wait_text(0, 30, "M E M O R Y   D U M P");
}

// The old contents of bytes are kept if the page does not open. The dump's digits start at column
// 12, not at the editor's column 9.
bool read_memory(TerminalSession& session, uint16_t address, std::vector<uint8_t>& bytes) {
    if (!open_dump(session, hex4(address))) return false;
    bytes.clear();
    for (int line = 0; line < 16; ++line)
        for (int k = 0; k < 16; ++k)
            bytes.push_back(static_cast<uint8_t>(std::stoul(session.text(4 + line, 12 + 3 * k, 2), nullptr, 16)));
    session.press(Key::esc);
    return session.wait_until([&] { return session.text(0, 30, 5) != "M E M"; });
}
