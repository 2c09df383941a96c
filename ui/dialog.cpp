/*
 * Opens framed windows, reads fields through the line editor and closes the windows again, with
 * the attribute each step leaves on carried to the next.
 */
#include "ui/dialog.h"

#include <vector>

#include "ui/line_editor.h"
#include "platform/console.h"

WINDOW* open_dialog(int rows, int columns, int top, int left, Frame frame) {
    WINDOW* window = newwin(rows, columns, top, left);
    wattrset(window, normal_attr);
    draw_frame(window, frame);
    return window;
}

void draw_field(WINDOW* window, int row, int column, int width) {
    wmove(window, row, column);
    for (int i = 0; i < width; ++i) waddch(window, ' ');
}

std::string read_field(WINDOW* window, int row, int column, int capacity) {
    wmove(window, row, column);
    curs_set(1);
    wrefresh(window);
    // Needs a capacity of at least 1, since the editor writes a terminator even for an empty
    // entry.
    std::vector<char> buffer(capacity);
    edit_line(window, row, column, buffer.data(), capacity);
    return buffer.data();
}

void close_dialog(WINDOW* window) {
    wattrset(window, normal_attr);
    erase_window(window);
    wrefresh(window);
    delwin(window);
}

void show_message(WINDOW* window, int row, int column, const char* message, int milliseconds) {
    wattron(window, A_REVERSE);
    mvwaddstr(window, row, column, message);
    wrefresh(window);
    bell();
    delay_ms(milliseconds);
    // The window is deleted here, so the caller must not use or close it again.
    close_dialog(window);
}
