/*
 * Asks for a filename and two addresses in two boxes, hands them to write_program_file and shows
 * the outcome in the address box. A missing address ends the command before a file is opened. Both
 * boxes stay up until the outcome has been shown, then are blanked and deleted.
 */
#include <cstdio>

#include "ui/dialog.h"
#include "ui/prompt.h"
#include "ui/address_field.h"
#include "files/file_commands.h"
#include "formats/output_file.h"
#include "formats/program_file.h"
#include "platform/console.h"

namespace {

// The address box turned to reverse video with one line of result in it.
void show_result(WINDOW* box, int column, const char* text) {
    erase_window(box);
    mvwaddstr(box, 2, column, text);
    draw_frame(box);
    wrefresh(box);
}

void report_failure(WINDOW* box, const char* text) {
    show_result(box, 1, text);
    bell();
    delay_ms(3000);
}

}  // namespace

void save_program() {
    auto [name_box, name] = open_prompt({4, 29, 5, 4}, {1, 1, "Enter filename:", 2, 1, 27, 32}, CursorAfter::shown);

    WINDOW* address_box = open_dialog(4, 24, 10, 4);
    const Question start_question{1, 1, "Starting address: ", 1, 19, 4, address_capacity(8)};
    const Question end_question{2, 1, "Ending address  : ", 2, 19, 4, address_capacity(8)};
    pose(address_box, start_question);
    pose(address_box, end_question);
    std::optional<uint16_t> start = typed_address(read_answer(address_box, start_question));
    // The end is read only after a usable start, so one bad answer ends the questions.
    std::optional<uint16_t> end = start ? typed_address(read_answer(address_box, end_question)) : std::nullopt;
    curs_set(0);
    if (!start || !end) {
        // The number matches the row of the failed question: 1 for the start, 2 for the end.
        refuse_address(address_box, start ? 2 : 1);
        close_dialog(name_box);
        return;
    }

    OutputFile file;
    if (!file.open(name.c_str())) {
        report_failure(address_box, "Can't open file !!");
    } else {
        std::optional<unsigned> saved = write_program_file(file, name.c_str(), *start, *end);
        if (saved) {
            // Ten digits, the 13 characters of " bytes saved." and the terminator fill the 24
            // exactly.
            char text[24];
            std::snprintf(text, sizeof text, "%u bytes saved.", *saved);
            show_result(address_box, 3, text);
            delay_ms(4000);
        } else {
            report_failure(address_box, "Can't write file !!");
        }
    }

    wattrset(address_box, normal_attr);
    wattrset(name_box, normal_attr);
    erase_window(address_box);
    erase_window(name_box);
    wrefresh(address_box);
    wrefresh(name_box);
    delwin(address_box);
    delwin(name_box);
}
