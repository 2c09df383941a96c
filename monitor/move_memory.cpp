// Copies a block upward byte by byte; the block excludes its end address.
#include <cstdint>

#include "ui/dialog.h"
#include "ui/address_field.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"

namespace {

constexpr int buffer_capacity = 8;
constexpr int field_column = 21;

std::optional<uint16_t> read_address(WINDOW* box, int row) {
    const std::string text = read_field(box, row, field_column, address_capacity(buffer_capacity));
    const std::optional<uint16_t> address = typed_address(text);
    if (!address) {
        curs_set(0);
        refuse_address(box, row);
    }
    return address;
}

}  // namespace

void move_memory() {
    echo();
    curs_set(1);
    WINDOW* box = open_dialog(5, 27, 9, 27, Frame::single_line);
    wattrset(box, highlight_attr);
    mvwaddstr(box, 1, 1, "Destination address:     ");
    mvwaddstr(box, 2, 1, "Block start address:     ");
    mvwaddstr(box, 3, 1, "Block  end  address:     ");
    std::optional<uint16_t> addresses[3];
    for (int row = 1; row <= 3; ++row)
        if (!(addresses[row - 1] = read_address(box, row))) return;
    uint16_t destination = *addresses[0], source = *addresses[1], end = *addresses[2];

    // Each byte is read just before it is written, so a destination inside
    // the block repeats what was copied first.
    for (; source != end; ++source, ++destination) mem_write(destination, mem_read(source));

    curs_set(0);
    erase_window(box);
    draw_frame(box, Frame::single_line);
    mvwaddstr(box, 2, 1, "          DONE");
    wrefresh(box);
    bell();
    delay_ms(2000);
    // Left on the screen: the main loop's repaint of the work window covers it.
    delwin(box);
}
