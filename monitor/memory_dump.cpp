// Paged dump of the memory as the 6809 sees it, 256 bytes to a page.
#include <cstdint>

#include "ui/prompt.h"
#include "ui/address_field.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace {

constexpr int buffer_capacity = 8;
constexpr int line_bytes = 16;
constexpr int page_lines = 16;

// The start prompt under the dialog's own title; none when the answer names
// no address, which has been refused.
std::optional<uint16_t> ask_dump_start() {
    echo();
    cbreak();
    WINDOW* dialog = open_dialog(4, 15, 9, 32);
    wattron(dialog, A_BOLD);
    mvwaddstr(dialog, 1, 2, "Memory DUMP");
    const Question start{2, 2, "Start: ", 2, 9, 4, address_capacity(buffer_capacity)};
    pose(dialog, start);
    const std::optional<uint16_t> address = typed_address(read_answer(dialog, start));
    curs_set(0);
    if (address)
        close_dialog(dialog);
    else
        refuse_address(dialog, start.row);
    return address;
}

// Every byte is read twice, for the hexadecimal and the character column,
// as a program reading the line would.
void draw_line(WINDOW* window, int row, uint16_t address) {
    mvwprintw(window, row, 4, "  %04X:", address);
    for (int k = 0; k < line_bytes; ++k) wprintw(window, " %02X", mem_read(static_cast<uint16_t>(address + k)));
    waddstr(window, "  ");
    for (int k = 0; k < line_bytes; ++k) {
        uint8_t byte = mem_read(static_cast<uint16_t>(address + k));
        add_cp437(window, byte < 0x20 || byte == 0x7F ? '.' : byte);
    }
}

}  // namespace

void memory_dump() {
    const std::optional<uint16_t> start = ask_dump_start();
    if (!start) return;
    uint16_t address = *start;

    WINDOW* title = newwin(3, 80, 0, 0);
    wattrset(title, highlight_attr);
    mvwaddstr(title, 0, 30, "M E M O R Y   D U M P");
    mvwaddstr(title, 2, 4, "Address 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F   0123456789ABCDEF");
    wrefresh(title);
    WINDOW* dump = open_dialog(18, 80, 3, 0);

    do {
        for (int line = 0; line < page_lines; ++line) {
            draw_line(dump, line + 1, address);
            address = static_cast<uint16_t>(address + line_bytes);
        }
        wrefresh(dump);
    } while ((wait_key() & 0xFF) != 27);

    wattrset(title, A_NORMAL);
    erase_window(title);
    wrefresh(title);
    delwin(title);
    close_dialog(dump);
}
