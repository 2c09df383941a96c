#include "exec/listing.h"

#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "platform/cp437.h"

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
    raise_work_window();
    wattron(work_window, A_REVERSE);
    mvwaddstr(work_window, 0, 1, "Address   Codes          Mnemonic  Operand         Number of CPU cycles ");
    wattrset(work_window, normal_attr);
}

void list_next_instruction() {
    disassemble_instruction(machine.pc);
    mvwprintw(work_window, listing_row, 0, "%*s", line_width, "");
    draw_listing_line(work_window, listing_row);
    wrefresh(work_window);
}

void draw_listing_line(WINDOW* window, int row) {
    mvwaddstr(window, row, address_codes_column, listing_line.address_codes);
    mvwaddstr(window, row, mnemonic_column, listing_line.mnemonic);
    wmove(window, row, operand_column);
    for (const char* byte = listing_line.operand; *byte; ++byte) add_cp437(window, static_cast<uint8_t>(*byte));
    mvwaddstr(window, row, cycles_column, listing_line.cycles_text);
}

void advance_listing_row() {
    if (++listing_row > last_listing_row) {
        listing_row = 1;
        wmove(work_window, 1, 0);
    }
}
