#pragma once
#include <array>
#include <cstdint>

#include "cpu/machine_state.h"

// The register codes of a TFR or EXG postbyte: the high nibble names the
// source, the low nibble the destination. Executing, listing and assembling
// the two instructions all read this table.
struct TransferRegister {
    const char* name;               // as listed and assembled; "??" for a code that names no register
    uint8_t bits;                   // 16 or 8; 0 for a code that names no register
    uint16_t MachineState::*field;  // nullptr for D, which is A high and B low, and for no register
};

inline constexpr std::array<TransferRegister, 16> transfer_registers = {{
    // name  bits field               code
    {"d",   16, nullptr},            // $0
    {"x",   16, &MachineState::x},   // $1
    {"y",   16, &MachineState::y},   // $2
    {"u",   16, &MachineState::u},   // $3
    {"s",   16, &MachineState::s},   // $4
    {"pc",  16, &MachineState::pc},  // $5
    {"??",   0, nullptr},            // $6
    {"??",   0, nullptr},            // $7
    {"a",    8, &MachineState::a},   // $8
    {"b",    8, &MachineState::b},   // $9
    {"cc",   8, &MachineState::cc},  // $A
    {"dp",   8, &MachineState::dp},  // $B
    {"??",   0, nullptr},            // $C
    {"??",   0, nullptr},            // $D
    {"??",   0, nullptr},            // $E
    {"??",   0, nullptr},            // $F
}};
