#pragma once
#include <cstdint>

#include "platform/console.h"

// Esc (27, whatever key or character gave it) ends Step, Trace and Run;
// Ctrl-C typed at the keyboard (INTERRUPT_KEY, which read_key gives for the
// byte 3 that the terminal sends) ends them the same way and never reaches
// the 6809. The whole key read is compared: a character whose code is 3 is
// a key like any other.
constexpr uint16_t ESCAPE_KEY = 27;

inline bool ends_run(uint16_t key) { return key == ESCAPE_KEY || key == INTERRUPT_KEY; }
