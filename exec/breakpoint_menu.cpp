/*
 * Shows the list of breakpoint commands, then repaints the menu bar and the work area before the
 * chosen command runs, so that the command starts on a restored screen.
 */
#include "exec/breakpoint_menu.h"

#include "ui/menus.h"
#include "ui/screen.h"
#include "exec/breakpoint_commands.h"

namespace {

// In the order of the cases in breakpoint_menu, which match by index.
const char* const breakpoint_entries[4] = {
    "Add a breakpoint     ",
    "Delete breakpoint    ",
    "Clear all breakpoints",
    "Show all breakpoints ",
};

}  // namespace

void breakpoint_menu() {
    int choice = pull_down_menu(4, breakpoint_entries, 2, 38);
    touchwin(menu_bar_window);
    wrefresh(menu_bar_window);
    repaint_work_area();
    switch (choice) {
    case 0: add_breakpoint(); break;
    case 1: delete_breakpoint(); break;
    case 2: clear_breakpoints(); break;
    case 3: show_breakpoints(); break;
    default: break;
    }
}
