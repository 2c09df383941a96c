/*
 * Joins the six group tables of each instruction set into one sorted row list with a direct lookup
 * by opcode key. Both the listing order and find_opcode_row come from the same index, so they
 * share the same row objects. Calls without a set follow instruction_set as it stands at that
 * moment.
 */
#include <algorithm>
#include <vector>

#include "cpu/decoding_pages.h"

namespace {

const std::array<const GroupTable*, 6> specified_group_tables = {&indexed_group_table, &immediate_group_table,
                                                                 &inherent_group_table, &direct_group_table,
                                                                 &branch_group_table, &extended_group_table};

const std::array<const GroupTable*, 6> datasheet_group_tables = {
    &datasheet_indexed_group_table, &datasheet_immediate_group_table, &datasheet_inherent_group_table,
    &datasheet_direct_group_table,  &branch_group_table,              &datasheet_extended_group_table};

// The rows of all groups side by side, and where each key's row sits.
struct RowIndex {
    std::vector<OpcodeRow> rows;
    const OpcodeRow* pages[3][256] = {};
};

RowIndex build_row_index(InstructionSet set) {
    RowIndex index;
    for (const GroupTable* table : group_tables(set))
        index.rows.insert(index.rows.end(), table->rows.begin(), table->rows.end());
    std::ranges::sort(index.rows, {}, &OpcodeRow::key);
    // Pointers are taken only after the last insert and the sort, since either would leave them on
    // the wrong row. Key $108E goes to the page of prefix $10, slot $8E; slots without a row stay
    // null. Returning the index moves the vector at most, which keeps its buffer and so these
    // pointers.
    for (const OpcodeRow& row : index.rows) index.pages[page_of(row.key >> 8)][row.key & 0xFF] = &row;
    return index;
}

// Built on first use, so that it may be asked for during static
// initialisation too.
const RowIndex& row_index(InstructionSet set = instruction_set) {
    static const RowIndex specified = build_row_index(InstructionSet::specified);
    static const RowIndex datasheet = build_row_index(InstructionSet::datasheet);
    return set == InstructionSet::datasheet ? datasheet : specified;
}

}  // namespace

const std::array<const GroupTable*, 6>& group_tables(InstructionSet set) {
    return set == InstructionSet::datasheet ? datasheet_group_tables : specified_group_tables;
}

std::span<const OpcodeRow> opcode_rows() { return row_index().rows; }

std::span<const OpcodeRow> opcode_rows(InstructionSet set) { return row_index(set).rows; }

const OpcodeRow* find_opcode_row(uint16_t key) {
    const unsigned prefix = key >> 8;
    // A key such as $1200 has no page and is turned away before page_of sees its prefix.
    if (prefix != 0 && prefix != 0x10 && prefix != 0x11) return nullptr;
    return row_index().pages[page_of(prefix)][key & 0xFF];
}
