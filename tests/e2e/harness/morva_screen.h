#pragma once
#include <string>

#include "harness/terminal_session.h"

// Facts about morva's own screen that many stories look at.

// The index of the highlighted menu-bar entry (0 File ... 5 Quit), or -1.
int highlighted_menu_entry(const TerminalSession& session);

// The status window's first row with every register as given.
std::string status_registers(int a, int b, int dp, int cc, int x, int y, int u, int s, int pc);
