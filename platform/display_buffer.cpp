/*
 * Keeps the display's cells and output cursor in one global buffer, changed alike by the functions
 * and by the Display object that forwards to them. The cursor stays inside the area: a move
 * outside it is ignored, and a line feed on the last row scrolls instead. A separate record of
 * written bytes can run alongside.
 */
#include "platform/display_buffer.h"

#include <cstring>

DisplayBuffer display_buffer = [] {
    DisplayBuffer blank;
    std::memset(blank.cells, ' ', sizeof blank.cells);
    blank.column = 0;
    blank.row = 0;
    return blank;
}();

namespace {

bool recording = false;
std::vector<uint8_t> written;

void scroll_up() {
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(display_buffer.cells[0], display_buffer.cells[1], sizeof display_buffer.cells[0] * (DISPLAY_LINES - 1));
    std::memset(display_buffer.cells[DISPLAY_LINES - 1], ' ', DISPLAY_COLUMNS);
}

// The column is kept; only byte 13 returns it to 0.
void line_feed() {
    if (display_buffer.row == DISPLAY_LINES - 1)
        scroll_up();
    else
        ++display_buffer.row;
}

}  // namespace

void display_buffer_goto(int column, int row) {
    if (column < 0 || column >= DISPLAY_COLUMNS || row < 0 || row >= DISPLAY_LINES) return;
    display_buffer.column = column;
    display_buffer.row = row;
}

void display_buffer_write(uint8_t ch) {
    if (recording) written.push_back(ch);
    switch (ch) {
    case 7:
        break;
    case 8:
        if (display_buffer.column > 0) --display_buffer.column;
        break;
    case 10:
        line_feed();
        break;
    case 13:
        display_buffer.column = 0;
        break;
    default:
        display_buffer.cells[display_buffer.row][display_buffer.column] = ch;
        // Wrapping happens at once, not at the next character: 80 characters and then a line feed
        // leave an empty row between.
        if (++display_buffer.column == DISPLAY_COLUMNS) {
            display_buffer.column = 0;
            line_feed();
        }
        break;
    }
}

void display_buffer_delete_top_line() {
    scroll_up();
    display_buffer.column = 0;
    display_buffer.row = 0;
}

void display_buffer_clear() {
    std::memset(display_buffer.cells, ' ', sizeof display_buffer.cells);
    display_buffer.column = 0;
    display_buffer.row = 0;
}

Display& buffer_display() {
    struct BufferDisplay final : Display {
        void goto_position(int column, int row) override { display_buffer_goto(column, row); }
        void write(uint8_t ch) override { display_buffer_write(ch); }
        void delete_top_line() override { display_buffer_delete_top_line(); }
        void clear() override { display_buffer_clear(); }
    };
    static BufferDisplay display;
    return display;
}

void begin_output_record() {
    recording = true;
    written.clear();
}

// This is the live record, which later writes extend and begin_output_record empties.
const std::vector<uint8_t>& output_record() { return written; }
