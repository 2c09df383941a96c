#include "exec/listing.h"

#include "app/screen.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"

int listing_row = 1;

namespace {

constexpr int last_listing_row = 17;
constexpr int line_width = 65;
constexpr int address_codes_column = 1;
constexpr int mnemonic_column = 26;
constexpr int operand_column = 36;
constexpr int cycles_column = 52;

}  // namespace

void write_listing_header() {
    wattron(work_window, A_REVERSE);
    mvwaddstr(work_window, 0, 1, "Address   Codes          Mnemonic  Operand         Number of CPU cycles ");
    wattrset(work_window, normal_attr);
}

void list_next_instruction() {
    disassemble_instruction(machine.pc);
    mvwprintw(work_window, listing_row, 0, "%*s", line_width, "");
    mvwaddstr(work_window, listing_row, address_codes_column, listing_line.address_codes);
    mvwaddstr(work_window, listing_row, mnemonic_column, listing_line.mnemonic);
    mvwaddstr(work_window, listing_row, operand_column, listing_line.operand);
    mvwaddstr(work_window, listing_row, cycles_column, listing_line.cycles_text);
    wrefresh(work_window);
}

void advance_listing_row() {
    if (++listing_row > last_listing_row) {
        listing_row = 1;
        wmove(work_window, 1, 0);
    }
}
