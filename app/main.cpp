#include <cstdio>
#include <new>

#include "app/lifecycle.h"
#include "app/main_menu_bar.h"
#include "app/os_shell.h"
#include "ui/screen.h"
#include "app/title_screen.h"
#include "cpu/machine_state.h"
#include "exec/breakpoint_menu.h"
#include "exec/run_menu.h"
#include "exec/status_window.h"
#include "files/file_menu.h"
#include "monitor/monitor_menu.h"

int main() {
    machine.memory = new (std::nothrow) uint8_t[MEMORY_SIZE]();
    if (!machine.memory) {
        std::fputs("-- Out of memory.\n", stderr);
        return 0;
    }
    start_screen();
    title_screen();
    show_status();
    for (;;) {
        switch (main_menu_bar()) {
        case 0: file_menu(); break;
        case 1: run_menu(); break;
        case 2: monitor_menu(); break;
        case 3: breakpoint_menu(); break;
        case 4: os_shell(); break;
        default: quit_program();
        }
        repaint_work_area();
    }
}
