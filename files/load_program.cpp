#include <cstdio>

#include "ui/dialog.h"
#include "ui/parse_hex.h"
#include "files/file_commands.h"
#include "files/program_image.h"
#include "platform/console.h"

namespace {

// A message in the address box after its field has been read, so in
// normal_attr like the length that it stands in place of.
void address_box_alarm(WINDOW* box, const char* message) {
    mvwaddstr(box, 1, 1, message);
    wrefresh(box);
    bell();
    delay_ms(2000);
}

}  // namespace

void load_program() {
    WINDOW* name_box = open_dialog(4, 29, 5, 4);
    mvwaddstr(name_box, 1, 1, "Enter filename:");
    wattron(name_box, A_REVERSE);
    draw_field(name_box, 2, 1, 27);
    char name[80];
    read_field(name_box, 2, 1, name, sizeof name);
    curs_set(0);

    InputFile file;
    if (!file.open(name)) {
        show_message(name_box, 2, 1, "    Can't find file !!     ", 2000);
        return;
    }

    WINDOW* address_box = open_dialog(3, 24, 10, 4);
    mvwaddstr(address_box, 1, 1, "Starting address: ");
    wattron(address_box, A_REVERSE);
    draw_field(address_box, 1, 19, 4);
    char address_text[8];
    read_field(address_box, 1, 19, address_text, sizeof address_text);
    curs_set(0);
    wattrset(address_box, normal_attr);
    uint16_t start = parse_hex(address_text);

    if (file.length() > MAX_IMAGE_LENGTH) {
        address_box_alarm(address_box, "   File too long !!   ");
    } else if (!load_image(file, start)) {
        address_box_alarm(address_box, "  Can't read file !!  ");
    } else {
        mvwprintw(address_box, 1, 1, "%22s", "");
        mvwprintw(address_box, 1, 6, "%d bytes", static_cast<int>(file.length()));
        wrefresh(address_box);
        delay_ms(2000);
    }
    close_dialog(address_box);
    close_dialog(name_box);
}
