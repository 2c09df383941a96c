#include "exec/start_address.h"

#include "ui/parse_address.h"
#include "cpu/machine_state.h"

void ask_start_address(int columns, const char* prompt_text, int field_column, CursorAfter cursor) {
    std::string text = prompt({3, columns, 7, 30}, {1, 1, prompt_text, 1, field_column, 4, 16}, cursor);
    // The work window is drawn on next; its refresh must repaint what the
    // dialog blanked.
    touchwin(work_window);
    if (!text.empty()) machine.pc = parse_address(text);
}
