#include "cpu/decoding_pages.h"
#include "cpu/group_execution.h"

namespace {

unsigned page_of(unsigned prefix) { return prefix == 0 ? 0 : prefix - 0x0F; }

unsigned unrecognised(unsigned pc) { return pc | UNRECOGNISED; }

template <unsigned page>
unsigned execute_prefixed(unsigned pc) {
    return execute_key<page>(mem_read(static_cast<uint16_t>(pc + 1)), pc);
}

template <unsigned page>
unsigned execute_prefixed_below_io_page(unsigned pc) {
    return execute_key_below_io_page<page>(pc + 1, pc);
}

void enter_group(DecodingPages& pages, const GroupTable& table) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const OpcodeRow& row = table.rows[i];
        const unsigned page = page_of(row.key >> 8), low = row.key & 0xFF;
        pages.executors[page][low] = table.executors[i];
        pages.executors_below_io_page[page][low] = table.executors_below_io_page[i];
        pages.rows[page][low] = &row;
        pages.groups[page][low] = table.group;
    }
}

DecodingPages build_decoding_pages() {
    DecodingPages pages;
    for (auto* set : {&pages.executors, &pages.executors_below_io_page})
        for (auto& page : *set)
            for (Executor& executor : page) executor = unrecognised;
    pages.executors[0][0x10] = execute_prefixed<1>;
    pages.executors[0][0x11] = execute_prefixed<2>;
    pages.executors_below_io_page[0][0x10] = execute_prefixed_below_io_page<1>;
    pages.executors_below_io_page[0][0x11] = execute_prefixed_below_io_page<2>;
    for (const GroupTable* table : {&indexed_group_table, &immediate_group_table, &inherent_group_table,
                                    &direct_group_table, &branch_group_table, &extended_group_table})
        enter_group(pages, *table);
    return pages;
}

}  // namespace

// The group tables are constant-initialised, so they are complete before
// this runs.
const DecodingPages decoding_pages = build_decoding_pages();

int execute_if_in_group(InstructionGroup group) {
    const KeyPosition key = key_at_pc();
    if (decoding_pages.groups[key.page][key.low] != group) return 0;
    machine.pc = static_cast<uint16_t>(decoding_pages.executors[key.page][key.low](machine.pc));
    return 1;
}

const OpcodeRow* find_opcode_row(uint16_t key) {
    const unsigned prefix = key >> 8;
    if (prefix != 0 && prefix != 0x10 && prefix != 0x11) return nullptr;
    return decoding_pages.rows[page_of(prefix)][key & 0xFF];
}
