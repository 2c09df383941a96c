// Copies a block upward byte by byte; the block excludes its end address.
#include <cstdint>

#include "ui/dialog.h"
#include "ui/parse_address.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"

namespace {

constexpr int buffer_capacity = 8;
constexpr int field_column = 21;

uint16_t read_address(WINDOW* box, int row) {
    return parse_address(read_field(box, row, field_column, buffer_capacity));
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
    uint16_t destination = read_address(box, 1);
    uint16_t source = read_address(box, 2);
    uint16_t end = read_address(box, 3);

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
