/*
 * Asks for a file name, encodes the machine's state as bytes and writes them out, with a separate
 * message for each way to fail.
 */
#include "ui/dialog.h"
#include "ui/prompt.h"
#include "cpu/machine_state.h"
#include "files/file_commands.h"
#include "formats/machine_state_file.h"
#include "formats/output_file.h"

void save_machine_state() {
    echo();
    auto [box, name] = open_prompt({4, 35, 4, 5}, {1, 1, "Enter filename to save STATE to: ", 2, 1, 33, 48});

    OutputFile file;
    if (!file.open(name.c_str())) {
        show_message(box, 2, 1, "    SORRY CAN'T CREATE FILE !    ");
        return;
    }
    std::vector<uint8_t> bytes = encode_machine_state(machine);
    // A file that opened can still fail here, for instance on a full disk.
    if (!file.write_and_close(bytes.data(), bytes.size())) {
        show_message(box, 2, 1, "    SORRY CAN'T WRITE FILE !     ");
        return;
    }
    close_dialog(box);
}
