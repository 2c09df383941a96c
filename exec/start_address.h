#pragma once
#include "ui/prompt.h"

// The start-address dialog of the run modes, at row 7, column 30: a prompt at
// row 1, column 1 and a 4-wide field at field_column. A non-empty answer sets
// pc from parse_hex; an empty one leaves pc where execution last stopped.
// The cursor stays visible afterwards only when asked to.
void ask_start_address(int columns, const char* prompt, int field_column, CursorAfter cursor);
