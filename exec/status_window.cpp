#include "exec/status_window.h"

#include <cstdio>

#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "exec/run_mode.h"

namespace {

constexpr int status_column = 20;
constexpr int bits_column = 67;

}  // namespace

void show_status() {
    const MachineState& m = machine;
    char text[96];
    std::snprintf(text, sizeof text,
                  "A=%02X  B=%02X  DP=%02X  CC=%02X  X=%04X  Y=%04X  U=%04X  S=%04X  PC=%04X  EFHINZVC", m.a,
                  m.b, m.dp, m.cc, m.x, m.y, m.u, m.s, m.pc);
    mvwaddstr(status_window, 0, 0, text);

    int total_length = std::snprintf(text, sizeof text, "Total Cycles: %ld", static_cast<long>(m.total_cycles));
    mvwprintw(status_window, 1, 0, "%80s", "");
    mvwaddstr(status_window, 1, 0, text);
    // A total too long for the columns before the mode is shown whole, with
    // the mode one column after it, rather than half covered.
    int mode_column = total_length <= status_column ? status_column : total_length + 1;
    std::snprintf(text, sizeof text, "STATUS: %s", mode_name(run_mode));
    mvwaddstr(status_window, 1, mode_column, text);

    char bits[9];
    for (int i = 0; i < 8; ++i) bits[i] = (m.cc >> (7 - i) & 1) ? '1' : '0';
    bits[8] = '\0';
    mvwaddstr(status_window, 1, bits_column, bits);

    touchwin(status_window);
    wrefresh(status_window);
}
