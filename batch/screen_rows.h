#pragma once
#include <string>

// Row 0 to 18 of the simulated display as UTF-8 through code page 437, as
// the screen shows it, trailing blanks cut.
std::string screen_row(int row);
