#include "exec/run_menu.h"

#include "ui/dialog.h"
#include "ui/menus.h"
#include "exec/run_mode.h"
#include "exec/status_window.h"

void run_menu() {
    WINDOW* menu = open_dialog(6, 9, 2, 12);
    int choice = list_menu(menu, RUN_MODE_COUNT, mode_names, static_cast<int>(run_mode));
    // A negative choice keeps the mode as it was. The cast holds because mode_names stands in the
    // order of RunMode.
    if (choice >= 0) run_mode = static_cast<RunMode>(choice);
    show_status();
    close_dialog(menu);
}
