#pragma once
#include <cstdint>

#include "cpu/machine_state.h"

// The disassembler's only view of memory: the image itself, never mem_read,
// so that listing has no I/O side effects and shows the image under the
// vector shadow.
namespace disasm {

inline uint8_t image_byte(uint16_t address, int k) {
    return machine.memory[static_cast<uint16_t>(address + k)];
}

// High byte first, as the 6809 stores words.
inline uint16_t image_word(uint16_t address, int k) {
    return static_cast<uint16_t>(image_byte(address, k) << 8 | image_byte(address, k + 1));
}

// The byte at address, or prefix * 256 + the next byte after $10 or $11.
inline uint16_t opcode_key(uint16_t address) {
    uint8_t first = image_byte(address, 0);
    if (first == 0x10 || first == 0x11) return static_cast<uint16_t>(first << 8 | image_byte(address, 1));
    return first;
}

}  // namespace disasm
