/*
 * Offers one entry point per instruction group, all running through a single helper that differs
 * only in the group it accepts. The helper finds the row for the opcode key and hands it to
 * list_row, which does the writing.
 */
#include "disasm/groups.h"

#include "disasm/list_row.h"

namespace {

// A key leads to one row and a row names one group, so at most one of the six functions accepts a
// given instruction.
int list_if_in_group(InstructionGroup group, const uint8_t* memory, uint16_t address, ListingLine& line) {
    const InstructionBytes bytes{memory, address};
    const OpcodeRow* row = find_opcode_row(bytes.opcode_key());
    // The null test must come first, as an unknown opcode has no row to read a group from. Leaving
    // here keeps line as the caller passed it.
    if (row == nullptr || row->group != group) return 0;
    list_row(*row, bytes, line);
    return 1;
}

}  // namespace

int disasm_immediate_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    return list_if_in_group(InstructionGroup::immediate, memory, address, line);
}

int disasm_direct_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    return list_if_in_group(InstructionGroup::direct, memory, address, line);
}

int disasm_indexed_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    return list_if_in_group(InstructionGroup::indexed, memory, address, line);
}

int disasm_extended_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    return list_if_in_group(InstructionGroup::extended, memory, address, line);
}

int disasm_inherent_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    return list_if_in_group(InstructionGroup::inherent, memory, address, line);
}

int disasm_branch_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    return list_if_in_group(InstructionGroup::branch, memory, address, line);
}
