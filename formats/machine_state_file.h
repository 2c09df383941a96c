#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cpu/machine_state.h"
#include "formats/input_file.h"

// The machine-state file: CC, A, B, DP, then X, Y, U, S and PC high byte
// first, fourteen values without header. Each value $0A is stored as the
// DOS line end $0D $0A and every other value as itself, so the file is the
// same on every platform.
constexpr int MACHINE_STATE_VALUES = 14;
constexpr std::size_t MAX_MACHINE_STATE_FILE = 2 * MACHINE_STATE_VALUES;

std::vector<uint8_t> encode_machine_state(const MachineState& state);

// Sets the nine registers from the file's bytes; anything after the
// fourteenth value is ignored. With fewer than fourteen values nothing is
// changed and the result is false.
bool decode_machine_state(const uint8_t* bytes, std::size_t size, MachineState& state);

// Reads as much of the open file as fourteen values can take and decodes it
// as above; false, with nothing changed, for a short file or a read error
// before the fourteenth value.
bool read_machine_state(InputFile& file, MachineState& state);
