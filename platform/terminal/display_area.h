#pragma once
#include "cpu/device.h"

// The display area on the terminal: the display buffer, with the curses
// window following each change once console_attach has made it.
Display& terminal_display();
