#pragma once
#include <cstdint>
#include <string_view>

#include "cpu/machine_state.h"

// A register as set and expect name it: a, b, d, dp, cc, x, y, u, s, pc in
// any case.
struct RegisterField {
    const char* name;               // upper case, as the registers line writes it
    int bits;                       // 8 or 16
    uint16_t MachineState::*field;  // nullptr for D, which is A * 256 + B
};

// Nullptr for a name that is no register.
const RegisterField* find_register(std::string_view name);

uint16_t register_value(const RegisterField& reg);
// The value fits the register; the caller has checked it.
void set_register_value(const RegisterField& reg, uint16_t value);
