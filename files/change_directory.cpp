#include <unistd.h>

#include "ui/dialog.h"
#include "files/file_commands.h"

void change_directory() {
    WINDOW* box = open_dialog(4, 34, 5, 4);
    mvwaddstr(box, 1, 1, "Enter new directory:");
    wattron(box, A_REVERSE);
    draw_field(box, 2, 1, 32);
    char path[32];
    read_field(box, 2, 1, path, sizeof path);
    curs_set(0);
    if (chdir(path) == -1) {
        show_message(box, 2, 1, "       BAD PATH NAME ...        ", 2000);
        return;
    }
    close_dialog(box);
}
