#include "ui/dialog.h"
#include "ui/screen.h"
#include "cpu/io_page.h"
#include "cpu/machine_state.h"
#include "exec/breakpoints.h"
#include "exec/mode_routines.h"
#include "exec/run_loop.h"
#include "exec/start_address.h"
#include "exec/status_window.h"
#include "platform/console.h"

namespace {

// Reverse video, frame and text alike; deleted without erasing, so it stays
// until the repaint at the end of the run paints the display area over it.
void show_breakpoint_box() {
    WINDOW* box = newwin(3, 24, 10, 28);
    wattrset(box, highlight_attr);
    draw_frame(box, Frame::single_line);
    mvwaddstr(box, 1, 1, "BREAKPOINT ENCOUNTERED");
    wrefresh(box);
    bell();
    delay_ms(4000);
    delwin(box);
}

// One box per table entry at the address, in table order, as the table holds
// them: an address added twice shows twice.
void report_breakpoint() {
    for (int i = 0; i < breakpoint_table.count; ++i)
        if (breakpoint_table.addresses[i] == machine.pc) show_breakpoint_box();
    machine.key_latch = 27;
}

}  // namespace

// Runs without listing, cycle totalling or status redraws; the cursor stays
// visible in the display area for the whole run.
void do_run() {
    echo();
    cbreak();
    machine.key_latch = 0;
    ask_start_address(32, "Start at memory location: ", 26, CursorAfter::shown);
    installed_display().clear();
    raise_display_area();
    console_defer(true);
    RunStop stop = run_until_stopped(breakpoint_map(breakpoint_table));
    console_flush();
    if (stop == RunStop::breakpoint) report_breakpoint();
    console_defer(false);
    curs_set(0);
    // What the program drew stays in view; the boxes go under it.
    repaint_work_area();
    show_status();
}
