/*
 * Asks questions in curses dialogs, in steps that build on each other: prompt wraps open_prompt,
 * which opens the box, poses the question and reads the answer. Whoever calls open_prompt directly
 * receives the window still open and has to close it.
 */
#include "ui/prompt.h"

void pose(WINDOW* dialog, const Question& question) {
    wattrset(dialog, normal_attr);
    mvwaddstr(dialog, question.row, question.column, question.prompt);
    wattron(dialog, A_REVERSE);
    draw_field(dialog, question.field_row, question.field_column, question.field_width);
}

std::string read_answer(WINDOW* dialog, const Question& question) {
    return read_field(dialog, question.field_row, question.field_column, question.capacity);
}

OpenPrompt open_prompt(const DialogBox& box, const Question& question, CursorAfter cursor) {
    WINDOW* dialog = open_dialog(box.rows, box.columns, box.top, box.left);
    pose(dialog, question);
    std::string answer = read_answer(dialog, question);
    // read_answer leaves the cursor visible, so hiding it has to come afterwards.
    if (cursor == CursorAfter::hidden) curs_set(0);
    return {dialog, answer};
}

std::string prompt(const DialogBox& box, const Question& question, CursorAfter cursor) {
    OpenPrompt asked = open_prompt(box, question, cursor);
    close_dialog(asked.dialog);
    return asked.answer;
}
