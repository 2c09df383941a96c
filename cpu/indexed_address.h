#pragma once
#include <cstddef>
#include <cstdint>

#include "cpu/machine_state.h"
#include "cpu/memory_map.h"

// The index register that bits 6 and 5 of a postbyte select: X, Y, U and S
// lie in that order one word apart, so the selection is an offset.
static_assert(offsetof(MachineState, y) == offsetof(MachineState, x) + 2 &&
              offsetof(MachineState, u) == offsetof(MachineState, x) + 4 &&
              offsetof(MachineState, s) == offsetof(MachineState, x) + 6);
inline uint16_t& indexed_register(unsigned postbyte) {
    return *reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(&machine) + offsetof(MachineState, x) +
                                        2 * ((postbyte >> 5) & 3));
}

// The forms with bit 7 set: offsets, auto-increment and -decrement,
// accumulator offsets, PC-relative and indirect.
uint16_t indexed_address_long_form(unsigned postbyte);

// Effective address of the indexed operand whose postbyte is at pc - 1: moves
// pc past any offset bytes, updates the register of the increment and
// decrement forms and adds the form's extra cycles. The 5-bit offset form and
// the single auto-increment ,R+ of copy loops are handled here, inline,
// because they are the commonest. The address goes to `use` on each form's
// own path, so that an operation that does more with it than store it keeps
// the long forms' call, and its stack frame, out of the common forms' paths.
template <class Use>
inline auto with_indexed_address(Use use) {
    const unsigned postbyte = mem_read(static_cast<uint16_t>(machine.pc - 1));
    if (postbyte & 0x80) {
        if ((postbyte & 0x9F) != 0x80) return use(indexed_address_long_form(postbyte));
        uint16_t& reg = indexed_register(postbyte);
        const uint16_t address = reg;
        reg = static_cast<uint16_t>(address + 1);
        machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + 2);
        return use(address);
    }
    // The 5-bit offset is signed: shifted to the top of a word and back.
    const int offset = static_cast<int32_t>(postbyte << 27) >> 27;
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + 1);
    return use(static_cast<uint16_t>(indexed_register(postbyte) + offset));
}

inline uint16_t indexed_address() {
    return with_indexed_address([](uint16_t address) { return address; });
}
