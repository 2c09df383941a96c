// Sets the running cycle total from a typed signed decimal number.
#include "ui/prompt.h"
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
    std::string text = prompt({3, 28, 10, 31}, {1, 1, "Enter new value: ", 1, 18, 8, buffer_capacity});
    if (!text.empty()) machine.total_cycles = parse_decimal(text.c_str());
    show_status();
}
