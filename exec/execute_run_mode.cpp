/*
 * Starts the routine of the selected run mode, with the cursor switched on before it and off once
 * it returns.
 */
#include "exec/execute_run_mode.h"

#include "exec/mode_routines.h"
#include "exec/run_mode.h"
#include "platform/curses.h"

void do_disk() {}

void execute_run_mode() {
    curs_set(1);
    switch (run_mode) {
    case RunMode::step: do_step(); break;
    case RunMode::trace: do_trace(); break;
    case RunMode::disk: do_disk(); break;
    case RunMode::run: do_run(); break;
    }
    curs_set(0);
}
