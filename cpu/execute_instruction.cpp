/*
 * Builds the decoding pages of both instruction sets at start-up and runs single instructions
 * through them on behalf of the groups. Each slot starts with an executor that rejects its key,
 * and the group tables then overwrite the slots of the keys they own.
 */
#include "cpu/decoding_pages.h"
#include "cpu/group_execution.h"

namespace {

// The flag must lie above the low 16 bits: callers cut the outcome to 16 bits to get pc back
// unmoved.
unsigned unrecognised(unsigned pc) { return pc | UNRECOGNISED; }

template <unsigned page, const DecodingPages& pages>
unsigned execute_prefixed(unsigned pc) {
    // The executor still receives the pc of the prefix, not of the second byte; the cast wraps
    // 0xFFFF + 1 to 0.
    return execute_key<page, pages>(mem_read(static_cast<uint16_t>(pc + 1)), pc);
}

template <unsigned page, const DecodingPages& pages>
unsigned execute_prefixed_below_io_page(unsigned pc) {
    return execute_key_below_io_page<page, pages>(pc + 1, pc);
}

void enter_group(DecodingPages& pages, const GroupTable& table) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const OpcodeRow& row = table.rows[i];
        // Key 0x1093 goes to page 1, slot 0x93; 0x1193 to page 2, slot 0x93; 0x96 to page 0.
        const unsigned page = page_of(row.key >> 8), low = row.key & 0xFF;
        pages.executors[page][low] = table.executors[i];
        pages.executors_below_io_page[page][low] = table.executors_below_io_page[i];
    }
}

// The prefixes execute through the same pages that are being built.
template <const DecodingPages& built>
DecodingPages build_decoding_pages(InstructionSet set) {
    DecodingPages pages;
    for (auto* executors : {&pages.executors, &pages.executors_below_io_page})
        for (auto& page : *executors)
            for (Executor& executor : page) executor = unrecognised;
    // Only a reference to the unfinished pages is bound here; their slots are read when a prefix
    // executes.
    pages.executors[0][0x10] = execute_prefixed<1, built>;
    pages.executors[0][0x11] = execute_prefixed<2, built>;
    pages.executors_below_io_page[0][0x10] = execute_prefixed_below_io_page<1, built>;
    pages.executors_below_io_page[0][0x11] = execute_prefixed_below_io_page<2, built>;
    for (const GroupTable* table : group_tables(set)) enter_group(pages, *table);
    return pages;
}

// The opcode key at pc; the second byte is read only after a prefix.
uint16_t key_at_pc() {
    const unsigned first = mem_read(machine.pc);
    // Masking bit 0 lets one test catch both prefixes. 0x10 followed by 0x26 gives key 0x1026.
    if ((first & 0xFE) != 0x10) return static_cast<uint16_t>(first);
    return static_cast<uint16_t>(first << 8 | mem_read(static_cast<uint16_t>(machine.pc + 1)));
}

}  // namespace

// The group tables are constant-initialised, so they are complete before
// this runs.
const DecodingPages decoding_pages = build_decoding_pages<decoding_pages>(InstructionSet::specified);
const DecodingPages datasheet_decoding_pages = build_decoding_pages<datasheet_decoding_pages>(InstructionSet::datasheet);

int execute_if_in_group(InstructionGroup group) {
    const OpcodeRow* row = find_opcode_row(key_at_pc());
    if (row == nullptr || row->group != group) return 0;
    const DecodingPages& pages = active_decoding_pages();
    // pc may be anywhere, so the executors without the BELOW_IO_PAGE condition are used.
    machine.pc = static_cast<uint16_t>(pages.executors[page_of(row->key >> 8)][row->key & 0xFF](machine.pc));
    return 1;
}
