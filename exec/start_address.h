#pragma once
#include "ui/prompt.h"

// The start-address dialog of the run modes, at row 7, column 30: a prompt at
// row 1, column 1 and a 4-wide address field at field_column. A non-empty
// answer sets pc; an empty one leaves pc where execution last stopped. The
// cursor stays visible afterwards only when asked to. False when the answer
// names no address, which has been refused: the mode does not start.
bool ask_start_address(int columns, const char* prompt, int field_column, CursorAfter cursor);
