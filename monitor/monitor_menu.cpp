#include "monitor/monitor_menu.h"

#include "ui/menus.h"
#include "ui/screen.h"
#include "exec/execute_run_mode.h"
#include "monitor/monitor_commands.h"

namespace {

// Padded to one width so that every highlighted bar is as wide as the box.
const char* const monitor_menu_entries[] = {
    "Execute        ", "Disassemble    ", "Fill memory    ", "Move memory    ", "Dump memory    ",
    "Cycles Counter ", "Modify Register", "Modify memory  ", "Show Interrupts",
};

void (*const monitor_commands[])() = {
    execute_run_mode, disassembly_listing, fill_memory,     move_memory,     memory_dump,
    cycles_counter,   modify_register,     modify_memory,   show_interrupts,
};

constexpr int entry_count = sizeof monitor_menu_entries / sizeof monitor_menu_entries[0];
static_assert(entry_count == sizeof monitor_commands / sizeof monitor_commands[0]);

}  // namespace

void monitor_menu() {
    int choice = pull_down_menu(entry_count, monitor_menu_entries, 2, 23);
    // The command draws over whatever the pull-down left, so it goes first.
    repaint_work_area();
    touchwin(menu_bar_window);
    wrefresh(menu_bar_window);
    if (choice >= 0 && choice < entry_count) monitor_commands[choice]();
}
