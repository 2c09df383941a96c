#include "ui/dialog.h"
#include "cpu/machine_state.h"
#include "files/file_commands.h"
#include "formats/machine_state_file.h"
#include "formats/output_file.h"

void save_machine_state() {
    echo();
    WINDOW* box = open_dialog(4, 35, 4, 5);
    mvwaddstr(box, 1, 1, "Enter filename to save STATE to: ");
    wattron(box, A_REVERSE);
    draw_field(box, 2, 1, 33);
    char name[48];
    read_field(box, 2, 1, name, sizeof name);
    curs_set(0);

    OutputFile file;
    if (!file.open(name)) {
        show_message(box, 2, 1, "    SORRY CAN'T CREATE FILE !    ");
        return;
    }
    std::vector<uint8_t> bytes = encode_machine_state(machine);
    if (!file.write_and_close(bytes.data(), bytes.size())) {
        show_message(box, 2, 1, "    SORRY CAN'T WRITE FILE !     ");
        return;
    }
    close_dialog(box);
}
