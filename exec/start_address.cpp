#include "exec/start_address.h"

#include "ui/dialog.h"
#include "ui/parse_hex.h"
#include "cpu/machine_state.h"

void ask_start_address(int columns, const char* prompt, int field_column, CursorAfter cursor) {
    char text[16];
    WINDOW* dialog = open_dialog(3, columns, 7, 30);
    mvwaddstr(dialog, 1, 1, prompt);
    wattron(dialog, A_REVERSE);
    draw_field(dialog, 1, field_column, 4);
    read_field(dialog, 1, field_column, text, sizeof text);
    if (cursor == CursorAfter::hidden) curs_set(0);
    close_dialog(dialog);
    // The work window is drawn on next; its refresh must repaint what the
    // dialog blanked.
    touchwin(work_window);
    if (text[0] != '\0') machine.pc = parse_hex(text);
}
