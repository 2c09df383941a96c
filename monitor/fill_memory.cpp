// Writes one value into every byte of an inclusive address range.
#include <cstdint>

#include "ui/prompt.h"
#include "ui/parse_address.h"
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
    const Question questions[] = {
        {1, 1, "Fill with Value (8 bits)   : ", 1, field_column, 4, value_capacity},
        {2, 1, "Starting address (16 bits) : ", 2, field_column, 4, address_capacity},
        {3, 1, "End address (16 bits)      : ", 3, field_column, 4, address_capacity},
    };
    for (const Question& question : questions) pose(box, question);
    std::string answers[3];
    for (int i = 0; i < 3; ++i) answers[i] = read_answer(box, questions[i]);
    curs_set(0);

    unsigned value = parse_hex(answers[0].c_str()) & 0xFF;
    uint16_t address = parse_address(answers[1]);
    uint16_t end = parse_address(answers[2]);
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
