/*
 * Turns one row of display cells into UTF-8 text, treating zero cells as blanks when it cuts the
 * row's end.
 */
#include "batch/screen_rows.h"

#include "batch/batch_text.h"
#include "platform/display_buffer.h"

std::string screen_row(int row) {
    const uint8_t* cells = display_buffer.cells[row];
    int end = DISPLAY_COLUMNS;
    while (end > 0 && (cells[end - 1] == ' ' || cells[end - 1] == 0)) --end;
    std::string text;
    for (int column = 0; column < end; ++column) append_cp437_utf8(text, cells[column]);
    return text;
}
