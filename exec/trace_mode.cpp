#include "ui/dialog.h"
#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "exec/listing.h"
#include "exec/mode_routines.h"
#include "exec/run_loop.h"
#include "exec/start_address.h"
#include "exec/status_window.h"
#include "exec/stop_keys.h"
#include "platform/console.h"
#include "session/cycle_total.h"

namespace {

// Asks whether to go on after an unrecognised opcode: only a lower-case n
// ends the trace; any other key steps over the byte.
bool continue_after_illegal_opcode() {
    WINDOW* box = open_dialog(4, 29, 11, 25);
    wattron(box, A_REVERSE);
    mvwaddstr(box, 1, 1, "Illegal opcode encountered.");
    mvwaddstr(box, 2, 1, "      Continue ? (y/n)     ");
    wrefresh(box);
    wattrset(box, normal_attr);
    keyboard_wait();
    close_dialog(box);
    touchwin(work_window);
    wrefresh(work_window);
    if ((read_key() & 0xFF) == 'n') return false;
    ++machine.pc;
    return true;
}

}  // namespace

// Keys typed during a trace go nowhere: only Esc (or Ctrl-C) means anything.
void do_trace() {
    echo();
    cbreak();
    if (!ask_start_address(32, "Start at memory location: ", 26, CursorAfter::hidden)) return;
    write_listing_header();
    for (;;) {
        list_next_instruction();
        // Ending on the answer n, the row moves on as after Esc, so that the
        // next listing goes below the "fcc" line instead of over it.
        if (execute_screen_instruction() == 0 && !continue_after_illegal_opcode()) {
            advance_listing_row();
            return;
        }
        add_instruction_cycles();
        show_status();
        advance_listing_row();
        if (key_waiting() && ends_run(read_key())) return;
    }
}
