#include "ui/dialog.h"
#include "cpu/machine_state.h"
#include "exec/status_window.h"
#include "files/file_commands.h"
#include "formats/input_file.h"
#include "formats/machine_state_file.h"

void restore_machine_state() {
    WINDOW* box = open_dialog(4, 35, 4, 5);
    mvwaddstr(box, 1, 1, "Enter filename to restore from:  ");
    wattron(box, A_REVERSE);
    draw_field(box, 2, 1, 33);
    char name[48];
    read_field(box, 2, 1, name, sizeof name);
    curs_set(0);

    InputFile file;
    if (!file.open(name)) {
        show_message(box, 2, 1, "    SORRY CAN'T LOCATE FILE !    ");
        return;
    }
    if (!read_machine_state(file, machine)) {
        show_message(box, 2, 1, "     SORRY FILE TOO SHORT !      ");
        return;
    }
    show_status();
    close_dialog(box);
}
