#pragma once
#include <cstdint>

#include "cpu/device.h"

// The specified I/O page: the display's output, position, delete-top-line
// and clear registers and the keyboard's status and data. Every byte of it is
// also memory: a read gives the byte stored there (the keyboard's two after
// they are refreshed from the latch), a write stores the byte after its side
// effect.
constexpr uint16_t IO_PAGE_FIRST = 0xFF00;
constexpr uint16_t IO_PAGE_LAST = 0xFF09;

Device& io_page_device();

// Where the page's display side effects go: each front end installs its own
// at start-up; until then they go to the display buffer alone
// (platform/display_buffer.h).
void install_display(Display& display);
Display& installed_display();

// Moves the installed display's cursor to the 0-based position (one outside
// the area leaves it where it was) and writes the character there.
void display_put_char(int column, int row, uint8_t ch);
