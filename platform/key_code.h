#pragma once
#include <cstdint>

#include "platform/terminal.h"

// The code that the simulated keyboard gets for a typed key, character in the
// low 8 bits: Backspace 8 and Enter 13 (carriage return, as the key itself
// sends it; Ctrl-J stays 10), a character its code page 437 code (0 when code
// page 437 has none), a byte that is no character 0, Ctrl-C INTERRUPT_KEY,
// and any other decoded key 0 in the low 8 bits with its own low byte above
// them.
uint16_t machine_key_code(TypedKey key);
