/*
 * Lists the file commands and runs the chosen one while the menu is still open; the menu is erased
 * after the command returns.
 */
#include "files/file_menu.h"

#include "ui/dialog.h"
#include "ui/menus.h"
#include "files/file_commands.h"

namespace {

const char* const file_menu_entries[] = {
    "Load a program       ", "Save a program       ", "Save machine state   ",
    "Restore machine state", "Change DIR           ",
};

// Called by the index of the chosen entry, so the order must match file_menu_entries.
void (*const file_commands[])() = {
    load_program, save_program, save_machine_state, restore_machine_state, change_directory,
};

}  // namespace

void file_menu() {
    cbreak();
    noecho();
    WINDOW* menu = open_dialog(7, 25, 2, 0);
    int choice = list_menu(menu, 5, file_menu_entries, 0);
    if (choice >= 0) file_commands[choice]();
    erase_window(menu);
    wrefresh(menu);
    delwin(menu);
}
