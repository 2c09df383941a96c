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

// Every key but Esc and Ctrl-C steps on and is also typed on the simulated
// keyboard, so a program that reads keys sees the ones that step it.
void do_step() {
    echo();
    cbreak();
    if (!ask_start_address(23, "Memory location: ", 18, CursorAfter::hidden)) return;
    write_listing_header();
    for (;;) {
        list_next_instruction();
        execute_screen_instruction();
        add_instruction_cycles();
        show_status();
        const uint16_t key = wait_key();
        // The row moves on before Esc ends the mode too, so that the next
        // Step or Trace starts below the last line instead of over it.
        advance_listing_row();
        if (ends_run(key)) return;
        hand_key_to_machine(key);
    }
}
