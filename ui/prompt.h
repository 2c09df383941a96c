#pragma once
#include <string>

#include "ui/dialog.h"

// Where a dialog stands on the screen.
struct DialogBox {
    int rows;
    int columns;
    int top;
    int left;
};

// One question of a dialog: its prompt in normal_attr, then its field in
// reverse video, where up to capacity - 1 bytes of answer are typed.
struct Question {
    int row;
    int column;
    const char* prompt;
    int field_row;
    int field_column;
    int field_width;
    int capacity;
};

// Whether the cursor stays visible once the answer is read.
enum class CursorAfter { hidden, shown };

// Writes the question's prompt and draws its field in an open dialog, whose
// attribute is reverse video afterwards, as the answer is echoed.
void pose(WINDOW* dialog, const Question& question);
// Reads the answer typed in the question's field; the cursor stays visible.
std::string read_answer(WINDOW* dialog, const Question& question);

// A dialog of one question that stays open for the command's reply in it
// (a message, a count); the command closes it.
struct OpenPrompt {
    WINDOW* dialog;
    std::string answer;
};
OpenPrompt open_prompt(const DialogBox& box, const Question& question, CursorAfter cursor = CursorAfter::hidden);

// The one call for a dialog of one question: opens it, asks, closes it and
// returns the text typed.
std::string prompt(const DialogBox& box, const Question& question, CursorAfter cursor = CursorAfter::hidden);
