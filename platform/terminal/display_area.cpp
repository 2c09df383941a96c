// The simulated character display: screen rows 3 to 21, drawn in a curses
// window of its own that the other windows paint over when they repaint.
// The display buffer holds the cells and the output cursor, so that they are
// right whether or not curses was ever started; the window follows each
// change. Before curses starts the area is null and only the buffer changes.
#include "platform/terminal/display_area.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/curses.h"
#include "platform/display_buffer.h"
#include "platform/terminal/keyboard.h"

namespace {

WINDOW* area = nullptr;
bool deferred = false;

void show() {
    wmove(area, display_buffer.row, display_buffer.column);
    if (!deferred) wrefresh(area);
}

void scroll_up() {
    wmove(area, 0, 0);
    wdeleteln(area);
}

}  // namespace

void console_attach() {
    if (area) delwin(area);
    area = newwin(DISPLAY_LINES, DISPLAY_COLUMNS, 3, 0);
    // A new window counts as changed everywhere; untouched, its first refresh
    // paints only what the program has drawn, not blanks over the work window.
    untouchwin(area);
    display_buffer_clear();
    attach_keyboard();
}

namespace {

class TerminalDisplay final : public Display {
public:
    void goto_position(int column, int row) override { display_buffer_goto(column, row); }

    void write(uint8_t ch) override {
        const int row = display_buffer.row;
        const int column = display_buffer.column;
        display_buffer_write(ch);
        if (!area) return;
        if (ch == 7) {
            bell();
            return;
        }
        const bool drawn = ch != 8 && ch != 10 && ch != 13;
        if (drawn) {
            wmove(area, row, column);
            add_cp437(area, ch);
        }
        // The buffer scrolled: a line feed, or a character that wrapped, on the last line.
        if (row == DISPLAY_LINES - 1 && (ch == 10 || (drawn && column == DISPLAY_COLUMNS - 1))) scroll_up();
        show();
    }

    void delete_top_line() override {
        display_buffer_delete_top_line();
        if (!area) return;
        scroll_up();
        show();
    }

    void clear() override {
        display_buffer_clear();
        if (!area) return;
        werase(area);
        show();
    }
};

}  // namespace

Display& terminal_display() {
    static TerminalDisplay display;
    return display;
}

void console_defer(bool on) {
    deferred = on;
    if (!on && area) show();
}

void console_flush() {
    if (!area) return;
    wmove(area, display_buffer.row, display_buffer.column);
    wrefresh(area);
}

void console_touch() {
    if (!area) return;
    touchwin(area);
    wmove(area, display_buffer.row, display_buffer.column);
    wnoutrefresh(area);
}
