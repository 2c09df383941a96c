/*
 * Asks for a file name, reads the saved state straight into the live machine and redraws the
 * status window from it. When the file cannot be opened or read, a message is shown and the redraw
 * is skipped.
 */
#include "ui/dialog.h"
#include "ui/prompt.h"
#include "cpu/machine_state.h"
#include "exec/status_window.h"
#include "files/file_commands.h"
#include "formats/input_file.h"
#include "formats/machine_state_file.h"

void restore_machine_state() {
    auto [box, name] = open_prompt({4, 35, 4, 5}, {1, 1, "Enter filename to restore from:  ", 2, 1, 33, 48});

    InputFile file;
    if (!file.open(name.c_str())) {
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
