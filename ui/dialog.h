#pragma once
#include <string>

#include "ui/screen.h"

// The common dialog pattern: a framed window in normal_attr, prompts, input
// fields in reverse video, one line read per field, then the window erased
// and deleted.

// newwin with the window's attribute set to normal_attr and the frame drawn.
WINDOW* open_dialog(int rows, int columns, int top, int left, Frame frame = Frame::standard);

// Writes a field: a run of blanks in the window's current attribute.
void draw_field(WINDOW* window, int row, int column, int width);

// Moves to the field, shows the cursor, refreshes and reads one line with the
// line editor: a character beyond capacity - 1 bytes is refused with the
// bell. The cursor stays visible: the caller hides it when its last field is
// read.
std::string read_field(WINDOW* window, int row, int column, int capacity);

// Sets normal_attr back, erases the window, refreshes and deletes it.
void close_dialog(WINDOW* window);

// Writes the message in reverse video, refreshes, rings the bell and holds it
// for the given time whatever is typed, then closes the window.
void show_message(WINDOW* window, int row, int column, const char* message, int milliseconds = 4000);
