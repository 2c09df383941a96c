#include <cstdio>

#include "ui/dialog.h"
#include "ui/parse_hex.h"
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
    WINDOW* name_box = newwin(4, 29, 5, 4);
    WINDOW* address_box = newwin(4, 24, 10, 4);
    wattrset(name_box, normal_attr);
    wattrset(address_box, normal_attr);

    draw_frame(name_box);
    mvwaddstr(name_box, 1, 1, "Enter filename:");
    wattron(name_box, A_REVERSE);
    draw_field(name_box, 2, 1, 27);
    char name[32];
    read_field(name_box, 2, 1, name, sizeof name);

    draw_frame(address_box);
    mvwaddstr(address_box, 1, 1, "Starting address: ");
    mvwaddstr(address_box, 2, 1, "Ending address  : ");
    wattron(address_box, A_REVERSE);
    draw_field(address_box, 1, 19, 4);
    draw_field(address_box, 2, 19, 4);
    char start_text[8];
    char end_text[8];
    read_field(address_box, 1, 19, start_text, sizeof start_text);
    read_field(address_box, 2, 19, end_text, sizeof end_text);
    curs_set(0);
    uint16_t start = parse_hex(start_text);
    uint16_t end = parse_hex(end_text);

    OutputFile file;
    if (!file.open(name)) {
        report_failure(address_box, "Can't open file !!");
    } else {
        std::optional<unsigned> saved = write_program_file(file, name, start, end);
        if (saved) {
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
