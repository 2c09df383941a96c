#pragma once
#include <cstdint>

// An indexed postbyte's effective address worked out from values alone, for a
// loop that keeps the registers in locals and commits the register update
// only once it knows the access is plain memory. The forms are those of
// indexed_address without indirection or PC: the 5-bit offsets, ,R+ ,R++
// ,-R ,--R ,R, the accumulator offsets and the 8- and 16-bit offsets; any
// other postbyte is not `fast`, and the caller runs the instruction through
// execute_instruction instead.
struct IndexedForm {
    unsigned address;       // the effective address
    unsigned register_after;  // the index register once the form has run
    unsigned offset_bytes;  // bytes after the postbyte
    unsigned extra_cycles;  // on top of the row's base count
    bool fast;
};

// reg is the register that bits 6 and 5 select; offset points at the byte
// after the postbyte, in plain memory.
inline IndexedForm indexed_form(unsigned postbyte, unsigned reg, unsigned a, unsigned b, const uint8_t* offset) {
    auto signed_byte = [](unsigned value) { return static_cast<unsigned>(static_cast<int8_t>(value)); };
    if (!(postbyte & 0x80)) {
        const int five_bit = static_cast<int32_t>(postbyte << 27) >> 27;
        return {(reg + five_bit) & 0xFFFF, reg, 0, 1, true};
    }
    switch (postbyte & 0x9F) {
        case 0x80: return {reg, (reg + 1) & 0xFFFF, 0, 2, true};
        case 0x81: return {reg, (reg + 2) & 0xFFFF, 0, 3, true};
        case 0x82: return {(reg - 1) & 0xFFFF, (reg - 1) & 0xFFFF, 0, 2, true};
        case 0x83: return {(reg - 2) & 0xFFFF, (reg - 2) & 0xFFFF, 0, 3, true};
        case 0x84: return {reg, reg, 0, 0, true};
        case 0x85: return {(reg + signed_byte(b)) & 0xFFFF, reg, 0, 1, true};
        case 0x86: return {(reg + signed_byte(a)) & 0xFFFF, reg, 0, 1, true};
        case 0x88: return {(reg + signed_byte(offset[0])) & 0xFFFF, reg, 1, 1, true};
        case 0x89: return {(reg + (offset[0] << 8 | offset[1])) & 0xFFFF, reg, 2, 4, true};
        case 0x8B: return {(reg + (a << 8 | b)) & 0xFFFF, reg, 0, 4, true};
        default: return {0, reg, 0, 0, false};
    }
}
