/*
 * Lists instructions in the work window, one to a row: the one at pc is disassembled, its row
 * blanked and its text drawn over the blanks. Listing does not move the row on; the caller does
 * that with advance_listing_row.
 */
#include "exec/listing.h"

#include <algorithm>
#include <string>

#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "disasm/listing_text.h"
#include "platform/cp437.h"
#include "session/symbolic_operand.h"

int listing_row = 1;

namespace {

constexpr int last_listing_row = 17;
constexpr int line_width = 65;
// A label stands in the operand as the disassembler would write an operand
// of that length, so the cycle text overwrites what passes its column.
constexpr std::size_t operand_room = sizeof(ListingLine::operand) - 1;

}  // namespace

void write_listing_header() {
    raise_work_window();
    wattron(work_window, A_REVERSE);
    mvwaddstr(work_window, 0, 1, "Address   Codes          Mnemonic  Operand         Number of CPU cycles ");
    wattrset(work_window, normal_attr);
}

void list_next_instruction() {
    const ListingLine listing_line = disassemble_instruction(machine.memory, machine.pc);
    // An empty string padded to 65 blanks clears columns 0 to 64, so that a short line keeps no
    // tail of a longer one listed there before.
    mvwprintw(work_window, listing_row, 0, "%*s", line_width, "");
    draw_listing_line(work_window, listing_row, listing_line);
    wrefresh(work_window);
}

void draw_listing_line(WINDOW* window, int row, const ListingLine& line) {
    wmove(window, row, 1);
    std::string operand = symbolic_operand(line.operand, monitor_symbols, static_cast<uint8_t>(machine.dp));
    // The minimum lets resize only shorten: a short operand would otherwise be filled up with null
    // bytes.
    operand.resize(std::min(operand.size(), operand_room));
    for (char byte : listing_text(line, operand)) add_cp437(window, static_cast<uint8_t>(byte));
}

void advance_listing_row() {
    if (++listing_row > last_listing_row) {
        listing_row = 1;
        wmove(work_window, 1, 0);
    }
}
