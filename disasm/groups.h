#pragma once
#include <cstdint>

#include "cpu/opcode_table.h"
#include "disasm/list_row.h"

// The six instruction groups of the listing are views over the opcode rows.
// Each returns 1 after filling mnemonic, length, operand and cycles_text of
// line when the opcode key at address is one of its rows, and 0 with line
// untouched otherwise.
template <InstructionGroup group>
int disasm_group(const uint8_t* memory, uint16_t address, ListingLine& line) {
    const InstructionBytes bytes{memory, address};
    const OpcodeRow* row = find_opcode_row(bytes.opcode_key());
    if (row == nullptr || row->group != group) return 0;
    list_row(*row, bytes, line);
    return 1;
}

constexpr auto disasm_immediate_group = disasm_group<InstructionGroup::immediate>;
constexpr auto disasm_direct_group = disasm_group<InstructionGroup::direct>;
constexpr auto disasm_indexed_group = disasm_group<InstructionGroup::indexed>;
constexpr auto disasm_extended_group = disasm_group<InstructionGroup::extended>;
constexpr auto disasm_inherent_group = disasm_group<InstructionGroup::inherent>;
constexpr auto disasm_branch_group = disasm_group<InstructionGroup::branch>;
