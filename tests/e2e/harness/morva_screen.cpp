/*
 * Turns highlighted cells and register values into forms that tests can compare with the screen.
 */
#include "harness/morva_screen.h"

#include <cstdio>

int highlighted_menu_entry(const TerminalSession& session) {
    static const int columns[] = {1, 12, 23, 38, 57, 67};
    int found = -1;
    // A second highlighted entry turns the result into -2, and it stays -2 from then on.
    for (int i = 0; i < 6; ++i)
        if (session.reverse(1, columns[i])) found = found == -1 ? i : -2;
    return found;
}

std::string status_registers(int a, int b, int dp, int cc, int x, int y, int u, int s, int pc) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "A=%02X  B=%02X  DP=%02X  CC=%02X  X=%04X  Y=%04X  U=%04X  S=%04X  PC=%04X  EFHINZVC", a, b, dp,
                  cc, x, y, u, s, pc);
    return text;
}
