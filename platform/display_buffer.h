#pragma once
#include <cstdint>
#include <vector>

#include "cpu/device.h"
#include "platform/console.h"

// The display area's cells and output cursor, kept without a terminal: the
// curses seam draws what it holds, and batch mode reads it. Cells hold the
// machine's bytes as written (code page 437); a blank cell is a space.
struct DisplayBuffer {
    uint8_t cells[DISPLAY_LINES][DISPLAY_COLUMNS];
    int column;
    int row;
};

extern DisplayBuffer display_buffer;

// The display's operations (cpu/device.h) on the buffer, with the same
// meaning; a bell changes nothing here.
void display_buffer_goto(int column, int row);
void display_buffer_write(uint8_t ch);
void display_buffer_delete_top_line();
void display_buffer_clear();
// The same as a display, for batch mode and wherever no screen is.
Display& buffer_display();

// Every byte written to the display since the last begin_output_record,
// controls included, whatever has scrolled off since. Nothing is kept before
// the first call, so that the full-screen program keeps no record.
void begin_output_record();
const std::vector<uint8_t>& output_record();
