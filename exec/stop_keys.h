#pragma once
#include <cstdint>

// Esc ends Step, Trace and Run; Ctrl-C, which arrives as a character while
// curses runs, ends them the same way and never reaches the 6809.
constexpr uint16_t ESCAPE_KEY = 27;
constexpr uint16_t INTERRUPT_KEY = 3;

inline bool ends_run(uint16_t code) { return code == ESCAPE_KEY || code == INTERRUPT_KEY; }
