#pragma once
#include "disasm/listing_line.h"
#include "platform/curses.h"

// The work-window row, 1 to 17, that receives the next Step or Trace listing
// line; shared by both modes and never reset, so a new listing goes on below
// the last line of the previous one.
extern int listing_row;

// The column header, in reverse video at row 0 of the work window.
void write_listing_header();
// Lists the instruction at pc on listing_row and refreshes the work window.
void list_next_instruction();
// Moves listing_row on, back to row 1 after row 17: the listing never scrolls.
void advance_listing_row();

// Writes a listing line on a row of the window from column 1, one cell per byte
// through code page 437, since an "fcc" operand holds the raw byte, which
// curses would show as ^A or as a broken multibyte character. The gaps
// between the texts are written as blanks, over the row's blanking. An
// operand address with a label in monitor_symbols shows the label.
void draw_listing_line(WINDOW* window, int row, const ListingLine& line);
