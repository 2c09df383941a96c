#include "exec/start_address.h"

#include "ui/address_field.h"
#include "cpu/machine_state.h"

bool ask_start_address(int columns, const char* prompt_text, int field_column, CursorAfter cursor) {
    const DialogBox box{3, columns, 7, 30};
    std::string text = prompt(box, {1, 1, prompt_text, 1, field_column, 4, address_capacity(16)}, cursor);
    // The work window is drawn on next; its refresh must repaint what the
    // dialog blanked.
    touchwin(work_window);
    if (text.empty()) return true;
    const std::optional<uint16_t> address = typed_address(text);
    if (!address) {
        curs_set(0);
        refuse_address(open_dialog(box.rows, box.columns, box.top, box.left), 1);
        return false;
    }
    machine.pc = *address;
    return true;
}
