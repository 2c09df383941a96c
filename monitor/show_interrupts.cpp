// The eight 6809 vectors at $FFF0-$FFFF, read as the 6809 reads them.
#include <cstdint>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "cpu/memory_map.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"

namespace {

// The value overwrites the last four blanks of each label.
const char* const vector_labels[] = {
    "RESERV: $    ", "SWI3  : $    ", "SWI2  : $    ", "FIRQ  : $    ",
    "IRQ   : $    ", "SWI   : $    ", "NMI   : $    ", "RESET : $    ",
};

constexpr uint16_t vector_area = 0xFFF0;

}  // namespace

void show_interrupts() {
    noecho();
    WINDOW* box = open_dialog(10, 15, 7, 30);
    wattrset(box, highlight_attr);
    for (int line = 1; line <= 8; ++line) {
        mvwaddstr(box, line, 1, vector_labels[line - 1]);
        auto address = static_cast<uint16_t>(vector_area + 2 * (line - 1));
        unsigned high = mem_read(address);
        unsigned low = mem_read(static_cast<uint16_t>(address + 1));
        mvwprintw(box, line, 10, "%04X", high << 8 | low);
    }
    wrefresh(box);
    wait_key();
    close_dialog(box);
}
