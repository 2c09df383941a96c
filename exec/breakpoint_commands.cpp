/*
 * Edits and shows breakpoint_table through small dialogs. The used entries stay packed at the
 * front in the order added: adding writes at count, deleting closes the gap, and clearing only
 * sets count to 0. The numbers that show_breakpoints prints are the ones delete_breakpoint takes,
 * so later entries are renumbered after a deletion.
 */
#include "exec/breakpoint_commands.h"

#include <algorithm>

#include "ui/dialog.h"
#include "ui/prompt.h"
#include "ui/address_field.h"
#include "ui/parse_hex.h"
#include "exec/breakpoints.h"
#include "platform/console.h"

void add_breakpoint() {
    echo();
    // Tested before the prompt, so that the store at the end has a free entry to write.
    if (breakpoint_table.count == BREAKPOINT_CAPACITY) {
        show_message(open_dialog(3, 23, 10, 30), 1, 1, "SORRY LIST IS FULL !!");
        return;
    }
    const DialogBox box{3, 32, 3, 42};
    std::string text = prompt(box, {1, 1, "Enter BREAKPOINT address: ", 1, 27, 4, address_capacity(8)});
    if (text.empty()) return;
    const std::optional<uint16_t> address = typed_address(text);
    if (!address) return refuse_address(open_dialog(box.rows, box.columns, box.top, box.left), 1);
    breakpoint_table.addresses[breakpoint_table.count++] = *address;
}

// The number is read in hexadecimal like every other input; 1 to 8 read the
// same in both bases.
void delete_breakpoint() {
    auto [dialog, text] = open_prompt({3, 23, 10, 32}, {1, 1, "Delete BREAKPOINT #: ", 1, 21, 1, 4});
    int number = parse_hex(text.c_str());
    if (number < 1 || number > breakpoint_table.count) {
        show_message(dialog, 1, 1, "  DOES NOT EXIST !!  ");
        return;
    }
    uint16_t* addresses = breakpoint_table.addresses;
    // The number typed is 1-based: with count 4 and number 2, entries 2 and 3 move down to 1 and
    // 2. Deleting the last entry copies nothing.
    std::copy(addresses + number, addresses + breakpoint_table.count, addresses + number - 1);
    --breakpoint_table.count;
    close_dialog(dialog);
}

void clear_breakpoints() {
    WINDOW* box = open_dialog(3, 23, 10, 30);
    wattron(box, A_REVERSE);
    mvwaddstr(box, 1, 1, "Are you sure (y/n) ? ");
    wrefresh(box);
    uint16_t code = wait_key() & 0xFF;
    if (code == 'y' || code == 'Y') breakpoint_table.count = 0;
    close_dialog(box);
}

void show_breakpoints() {
    WINDOW* box = open_dialog(12, 15, 5, 33);
    wattron(box, A_REVERSE);
    mvwaddstr(box, 1, 1, " BREAKPOINTS ");
    wattrset(box, normal_attr);
    mvwaddstr(box, 2, 1, "_____________");
    // The eighth entry of a full table lands on row 10, just above the box's bottom row.
    for (int i = 0; i < breakpoint_table.count; ++i)
        mvwprintw(box, i + 3, 1, "%d:     $%04X", i + 1, breakpoint_table.addresses[i]);
    wrefresh(box);
    wait_key();
    close_dialog(box);
}
