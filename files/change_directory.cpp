/*
 * Asks for a path and makes it the process's working directory, from which relative file names are
 * then resolved.
 */
#include <unistd.h>

#include "ui/dialog.h"
#include "ui/prompt.h"
#include "files/file_commands.h"

void change_directory() {
    auto [box, path] = open_prompt({4, 34, 5, 4}, {1, 1, "Enter new directory:", 2, 1, 32, 32});
    if (chdir(path.c_str()) == -1) {
        show_message(box, 2, 1, "       BAD PATH NAME ...        ", 2000);
        return;
    }
    close_dialog(box);
}
