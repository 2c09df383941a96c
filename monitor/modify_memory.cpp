// Full-screen hexadecimal editor for one page of 256 bytes.
#include <cstdint>

#include "ui/dialog.h"
#include "ui/address_field.h"
#include "ui/parse_hex.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/cp437.h"
#include "platform/terminal.h"

namespace {

constexpr int buffer_capacity = 8;
constexpr int page_size = 256;
constexpr int line_bytes = 16;

// The 16 page lines from base, without the header; no refresh.
void draw_memory_page(WINDOW* window, uint16_t base) {
    for (int line = 0; line < page_size / line_bytes; ++line) {
        // A page may run past the top of memory: with base $FFF8 the second line starts at $0008.
        auto address = static_cast<uint16_t>(base + line * line_bytes);
        mvwprintw(window, 2 + line, 1, "%04X:   ", address);
        // Kept so that both columns show the same single read of each address; a second read of a
        // device could give another value.
        uint8_t bytes[line_bytes];
        for (int k = 0; k < line_bytes; ++k) {
            bytes[k] = mem_read(static_cast<uint16_t>(address + k));
            wprintw(window, "%02X ", bytes[k]);
        }
        wmove(window, 2 + line, 58);
        for (uint8_t byte : bytes) add_cp437(window, byte < 0x20 ? '.' : byte);
    }
}

void place_cursor(WINDOW* grid, int offset) {
    wmove(grid, 2 + offset / line_bytes, 9 + 3 * (offset % line_bytes));
}

// The value window keeps what was typed before: new text overwrites it.
void enter_value(WINDOW* value_window, uint16_t address) {
    echo();
    // The grid has been painted over this window, which curses does not notice. Marking every line
    // as changed makes the next refresh draw it whole.
    touchwin(value_window);
    std::string text = read_field(value_window, 1, 12, buffer_capacity);
    noecho();
    // An empty answer leaves the byte alone. A larger value keeps its low 8 bits, so $1FF stores
    // $FF.
    if (!text.empty()) mem_write(address, parse_hex(text.c_str()) & 0xFF);
}

}  // namespace

void modify_memory() {
    echo();
    cbreak();
    curs_set(1);

    WINDOW* address_window = open_dialog(3, 24, 10, 26, Frame::single_line);
    wattrset(address_window, highlight_attr);
    mvwaddstr(address_window, 1, 1, "Starting address:     ");
    std::string text = read_field(address_window, 1, 19, address_capacity(buffer_capacity));
    noecho();
    const std::optional<uint16_t> typed = typed_address(text);
    if (!typed) {
        curs_set(0);
        return refuse_address(address_window, 1);
    }
    uint16_t base = *typed;

    WINDOW* grid = open_dialog(19, 80, 3, 0, Frame::single_line);
    decode_keys(grid);

    WINDOW* value_window = open_dialog(3, 20, 11, 30, Frame::single_line);
    wattrset(value_window, highlight_attr);
    mvwaddstr(value_window, 1, 1, "New value:        ");

    wattrset(grid, highlight_attr);
    mvwaddstr(grid, 1, 1, "ADDRESS 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  0123456789ABCDEF");
    wattrset(grid, normal_attr);
    draw_memory_page(grid, base);
    int offset = 0;
    place_cursor(grid, offset);
    wrefresh(grid);

    // The byte being edited is base + offset, with offset kept within 0 to 255. Arrows stop at the
    // edges of the page; only the page keys change base, and they leave offset as it is.
    for (;;) {
        TypedKey key = window_key(grid);
        if (is_character(key, 27)) break;
        if (is_enter(key)) {
            enter_value(value_window, static_cast<uint16_t>(base + offset));
            // Memory is read again, so the grid shows what the address now returns, which need not
            // be the value typed.
            draw_memory_page(grid, base);
            touchwin(grid);
        } else if (key.decoded) {
            switch (key.code) {
            case KEY_RIGHT:
                if (offset < page_size - 1) ++offset;
                break;
            case KEY_LEFT:
                if (offset > 0) --offset;
                break;
            case KEY_DOWN:
                // From offset 229 the cursor goes down to 245; from 245 it stays, since 261 is
                // outside the page.
                if (offset + line_bytes < page_size) offset += line_bytes;
                break;
            case KEY_UP:
                if (offset >= line_bytes) offset -= line_bytes;
                break;
            case KEY_NPAGE:
                // The base need not be a multiple of 256, and it wraps: $FF80 is followed by
                // $0080, and Page Up goes back.
                base = static_cast<uint16_t>(base + page_size);
                draw_memory_page(grid, base);
                break;
            case KEY_PPAGE:
                base = static_cast<uint16_t>(base - page_size);
                draw_memory_page(grid, base);
                break;
            default:
                break;
            }
        }
        // Drawing a page leaves the window's cursor after the last character, so it is put back
        // before each refresh.
        place_cursor(grid, offset);
        wrefresh(grid);
    }

    curs_set(0);
    erase_window(grid);
    wrefresh(grid);
    delwin(grid);
    // These two lie within the grid's area, so erasing the grid has already cleared them from the
    // screen.
    delwin(value_window);
    delwin(address_window);
}
