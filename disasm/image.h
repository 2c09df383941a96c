#pragma once
#include <cstdint>

#include "cpu/big_endian.h"

// The disassembler's only view of memory: one instruction's bytes in the
// memory image itself, never through mem_read, so that listing has no I/O
// side effects and shows the image under the vector shadow. Offsets wrap at
// the top of memory.
struct InstructionBytes {
    const uint8_t* memory;
    uint16_t address;

    uint8_t byte(int k) const { return memory[static_cast<uint16_t>(address + k)]; }

    // High byte first, as the 6809 stores words.
    uint16_t word(int k) const { return word_from_bytes(byte(k), byte(k + 1)); }

    // The first byte, or prefix * 256 + the next byte after $10 or $11.
    uint16_t opcode_key() const {
        const uint8_t first = byte(0);
        if (first == 0x10 || first == 0x11) return static_cast<uint16_t>(first << 8 | byte(1));
        return first;
    }
};
