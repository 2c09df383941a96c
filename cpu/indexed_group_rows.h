#pragma once
#include "cpu/operation_rows.h"

// The indexed addressing mode: the postbyte and its offset bytes give the
// operand address. Cycle counts are the base ones; the form adds its own.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

// LEAX, LEAY, LEAS and LEAU change no flag here; under the data sheet LEAX
// and LEAY set Z from the address, so that they can count a loop. Z is set
// on each form's own path, and as a choice between two values of cc, which
// costs less than forming the bit.
template <class R, bool sets_z = false>
void load_effective_address() {
    if constexpr (sets_z) {
        with_indexed_address([](uint16_t address) {
            R::set(address);
            const unsigned cc = machine.cc & ~CC_Z;
            machine.cc = static_cast<uint16_t>(address == 0 ? cc | CC_Z : cc);
        });
    } else {
        R::set(indexed_address());
    }
}

using enum OperandForm;

// The LEA rows, which only this mode has, then the operation table's rows
// in this mode.
template <InstructionSet set>
constexpr auto indexed_rows = joined(in_group<InstructionGroup::indexed>({
    // key  mnemonic form length cycles text operation
    {0x30,   "leax", indexed, 2, 4, "~4+", load_effective_address<RegX, set == InstructionSet::datasheet>},
    {0x31,   "leay", indexed, 2, 4, "~4+", load_effective_address<RegY, set == InstructionSet::datasheet>},
    {0x32,   "leas", indexed, 2, 4, "~4+", load_effective_address<RegS>},
    {0x33,   "leau", indexed, 2, 4, "~4+", load_effective_address<RegU>},
}), operation_rows_in<AddressMode::indexed, set>());

}  // namespace
