#pragma once
#include <cstddef>
#include <cstdint>

#include "cpu/indexed_forms.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/registers.h"

// The index register that bits 6 and 5 of a postbyte select: X, Y, U and S
// lie in that order one word apart, so the selection is an offset.
static_assert(offsetof(MachineState, y) == offsetof(MachineState, x) + 2 &&
              offsetof(MachineState, u) == offsetof(MachineState, x) + 4 &&
              offsetof(MachineState, s) == offsetof(MachineState, x) + 6);
inline uint16_t& indexed_register(unsigned postbyte) {
    return *reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(&machine) + offsetof(MachineState, x) +
                                        2 * ((postbyte >> 5) & 3));
}

// What a form adds to its base; the offset bytes are read at pc, which moves
// past them.
template <IndexedOffset offset, unsigned bytes>
inline uint16_t indexed_offset() {
    if constexpr (offset == IndexedOffset::none) {
        return 0;
    } else if constexpr (offset == IndexedOffset::b) {
        return static_cast<uint16_t>(static_cast<int8_t>(machine.b));
    } else if constexpr (offset == IndexedOffset::a) {
        return static_cast<uint16_t>(static_cast<int8_t>(machine.a));
    } else if constexpr (offset == IndexedOffset::d) {
        return get_d();
    } else if constexpr (bytes == 1) {
        machine.pc = static_cast<uint16_t>(machine.pc + 1);
        return static_cast<uint16_t>(static_cast<int8_t>(mem_read(static_cast<uint16_t>(machine.pc - 1))));
    } else {
        static_assert(bytes == 2, "the 5-bit offset is read where the postbyte is tested");
        machine.pc = static_cast<uint16_t>(machine.pc + 2);
        return mem_read_word(static_cast<uint16_t>(machine.pc - 2));
    }
}

// The effective address of the form that the low five bits of a postbyte
// with bit 7 set choose, built from its row of indexed_forms: pc moved past
// the offset bytes, R moved by the step, the extra cycles added. A postbyte
// that names no form gives $0000 and changes nothing.
template <unsigned low_bits>
inline uint16_t indexed_form_address(unsigned postbyte) {
    constexpr IndexedForm form = indexed_forms[low_bits & 0x0F];
    constexpr bool indirect = low_bits & 0x10;
    if constexpr (!form.exists(indirect)) {
        return 0;
    } else {
        uint16_t address;
        const uint16_t offset = indexed_offset<form.offset, form.offset_bytes>();
        if constexpr (form.base == IndexedBase::index) {
            uint16_t& reg = indexed_register(postbyte);
            if constexpr (form.step < 0) reg = static_cast<uint16_t>(reg + form.step);
            address = static_cast<uint16_t>(reg + offset);
            if constexpr (form.step > 0) reg = static_cast<uint16_t>(reg + form.step);
        } else if constexpr (form.base == IndexedBase::pc) {
            address = static_cast<uint16_t>(machine.pc + offset);
        } else {
            address = offset;
        }
        machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + form.extra_cycles(indirect));
        if constexpr (indirect) return mem_read_word(address);
        return address;
    }
}

// The forms with bit 7 set, through a table of the instances above.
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
        return use(indexed_form_address<0x00>(postbyte));
    }
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + offset5_form.cycles);
    return use(static_cast<uint16_t>(indexed_register(postbyte) + offset5_of(postbyte)));
}

inline uint16_t indexed_address() {
    return with_indexed_address([](uint16_t address) { return address; });
}
