// Writes one value into every byte of an inclusive address range.
#include <cstdint>

#include "ui/dialog.h"
#include "ui/parse_hex.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"

namespace {

// Three typed characters for the value, although the field shows four.
constexpr int value_capacity = 4;
constexpr int address_capacity = 8;
constexpr int field_column = 30;

}  // namespace

void fill_memory() {
    echo();
    cbreak();
    WINDOW* box = open_dialog(5, 35, 9, 23);
    mvwaddstr(box, 1, 1, "Fill with Value (8 bits)   : ");
    mvwaddstr(box, 2, 1, "Starting address (16 bits) : ");
    mvwaddstr(box, 3, 1, "End address (16 bits)      : ");
    wattron(box, A_REVERSE);
    for (int row = 1; row <= 3; ++row) draw_field(box, row, field_column, 4);
    char value_text[value_capacity] = "";
    char start_text[address_capacity] = "";
    char end_text[address_capacity] = "";
    read_field(box, 1, field_column, value_text, value_capacity);
    read_field(box, 2, field_column, start_text, address_capacity);
    read_field(box, 3, field_column, end_text, address_capacity);
    curs_set(0);

    unsigned value = parse_hex(value_text) & 0xFF;
    uint16_t address = parse_hex(start_text);
    uint16_t end = parse_hex(end_text);
    // Inclusive of both ends: end one below start fills all 65,536 bytes.
    for (; address != end; ++address) mem_write(address, value);
    mem_write(end, value);

    wattrset(box, normal_attr);
    erase_window(box);
    draw_frame(box);
    mvwaddstr(box, 2, 1, "             DONE               ");
    wrefresh(box);
    bell();
    delay_ms(2000);
    close_dialog(box);
}
