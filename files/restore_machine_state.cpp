#include "ui/dialog.h"
#include "cpu/machine_state.h"
#include "exec/status_window.h"
#include "files/file_commands.h"
#include "files/input_file.h"
#include "files/machine_state_file.h"

namespace {

// Reads as much of the file as fourteen values can take.
bool read_machine_state(InputFile& file) {
    uint8_t bytes[MAX_MACHINE_STATE_FILE];
    std::size_t size = 0;
    while (size < sizeof bytes) {
        long got = file.read(bytes + size, sizeof bytes - size);
        if (got <= 0) break;
        size += static_cast<std::size_t>(got);
    }
    return decode_machine_state(bytes, size, machine);
}

}  // namespace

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
    if (!read_machine_state(file)) {
        show_message(box, 2, 1, "     SORRY FILE TOO SHORT !      ");
        return;
    }
    show_status();
    close_dialog(box);
}
