// The simulated character display: screen rows 3 to 21, drawn in a curses
// window of its own that the other windows paint over when they repaint.
// The display buffer follows every change, so that its cells are right
// whether or not curses was ever started; without curses (batch mode) the
// area is null and only the buffer changes.
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/curses.h"
#include "platform/display_buffer.h"
#include "platform/terminal/keyboard.h"

namespace {

WINDOW* area = nullptr;
int cursor_column = 0;
int cursor_row = 0;
bool deferred = false;

void show() {
    wmove(area, cursor_row, cursor_column);
    if (!deferred) wrefresh(area);
}

void scroll_up() {
    wmove(area, 0, 0);
    wdeleteln(area);
}

void line_feed() {
    if (cursor_row == DISPLAY_LINES - 1)
        scroll_up();
    else
        ++cursor_row;
}

}  // namespace

void console_attach() {
    if (area) delwin(area);
    area = newwin(DISPLAY_LINES, DISPLAY_COLUMNS, 3, 0);
    // A new window counts as changed everywhere; untouched, its first refresh
    // paints only what the program has drawn, not blanks over the work window.
    untouchwin(area);
    cursor_column = 0;
    cursor_row = 0;
    display_buffer_clear();
    attach_keyboard();
}

void console_goto(int column, int row) {
    display_buffer_goto(column, row);
    if (column < 0 || column >= DISPLAY_COLUMNS || row < 0 || row >= DISPLAY_LINES) return;
    cursor_column = column;
    cursor_row = row;
}

void console_write(uint8_t ch) {
    display_buffer_write(ch);
    if (!area) return;
    switch (ch) {
    case 7:
        bell();
        return;
    case 8:
        if (cursor_column > 0) --cursor_column;
        break;
    case 10:
        line_feed();
        break;
    case 13:
        cursor_column = 0;
        break;
    default:
        wmove(area, cursor_row, cursor_column);
        add_cp437(area, ch);
        if (++cursor_column == DISPLAY_COLUMNS) {
            cursor_column = 0;
            line_feed();
        }
        break;
    }
    show();
}

void console_delete_top_line() {
    display_buffer_delete_top_line();
    if (!area) return;
    scroll_up();
    cursor_column = 0;
    cursor_row = 0;
    show();
}

void console_clear() {
    display_buffer_clear();
    if (!area) return;
    werase(area);
    cursor_column = 0;
    cursor_row = 0;
    show();
}

void console_defer(bool on) {
    deferred = on;
    if (!on && area) show();
}

void console_flush() {
    if (!area) return;
    wmove(area, cursor_row, cursor_column);
    wrefresh(area);
}
