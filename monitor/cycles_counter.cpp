// Sets the running cycle total from a typed signed decimal number.
#include "ui/dialog.h"
#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "exec/status_window.h"
#include "monitor/monitor_commands.h"
#include "monitor/parse_decimal.h"

namespace {

// Seven typed characters, although the field shows eight.
constexpr int buffer_capacity = 8;

}  // namespace

void cycles_counter() {
    echo();
    WINDOW* box = open_dialog(3, 28, 10, 31);
    mvwaddstr(box, 1, 1, "Enter new value: ");
    wattron(box, A_REVERSE);
    draw_field(box, 1, 18, 8);
    char text[buffer_capacity] = "";
    read_field(box, 1, 18, text, buffer_capacity);
    curs_set(0);
    close_dialog(box);
    if (text[0] != '\0') machine.total_cycles = parse_decimal(text);
    show_status();
}
