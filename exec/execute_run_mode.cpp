#include "exec/execute_run_mode.h"

#include "exec/mode_routines.h"
#include "exec/run_mode.h"
#include "platform/curses.h"

void do_disk() {}

void execute_run_mode() {
    curs_set(1);
    switch (run_mode) {
    case 0: do_step(); break;
    case 1: do_trace(); break;
    case 2: do_disk(); break;
    case 3: do_run(); break;
    default: break;
    }
    curs_set(0);
}
