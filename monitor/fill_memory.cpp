// Writes one value into every byte of an inclusive address range.
#include <cstdint>

#include "ui/prompt.h"
#include "ui/address_field.h"
#include "ui/parse_hex.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"

namespace {

// Three typed characters for the value, although the field shows four.
constexpr int value_capacity = 4;
constexpr int address_buffer_capacity = 8;
constexpr int field_column = 30;

}  // namespace

void fill_memory() {
    echo();
    cbreak();
    WINDOW* box = open_dialog(5, 35, 9, 23);
    const Question questions[] = {
        {1, 1, "Fill with Value (8 bits)   : ", 1, field_column, 4, value_capacity},
        {2, 1, "Starting address (16 bits) : ", 2, field_column, 4, address_capacity(address_buffer_capacity)},
        {3, 1, "End address (16 bits)      : ", 3, field_column, 4, address_capacity(address_buffer_capacity)},
    };
    for (const Question& question : questions) pose(box, question);
    unsigned value = parse_hex(read_answer(box, questions[0]).c_str()) & 0xFF;
    std::optional<uint16_t> range[2];
    for (int i = 0; i < 2; ++i) {
        range[i] = typed_address(read_answer(box, questions[i + 1]));
        if (!range[i]) {
            curs_set(0);
            return refuse_address(box, questions[i + 1].row);
        }
    }
    curs_set(0);

    uint16_t address = *range[0];
    uint16_t end = *range[1];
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
