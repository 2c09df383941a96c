#pragma once
#include "cpu/memory_map.h"
#include "cpu/opcode_table.h"

// Every opcode key found in one lookup: a page of 256 keys per prefix (none,
// $10, $11), built from the six group tables. On the first page the two
// prefixes execute the key formed with the next byte; an unrecognised key's
// executor returns pc with UNRECOGNISED, and the key has no row
// and the group none. The second set of executors may run only for
// pc < BELOW_IO_PAGE.
struct DecodingPages {
    Executor executors[3][256] = {};
    Executor executors_below_io_page[3][256] = {};
    const OpcodeRow* rows[3][256] = {};
    InstructionGroup groups[3][256] = {};
};

extern const DecodingPages decoding_pages;

// Runs the executor of key `op` of a page for the instruction at pc, from
// decoding_pages or from a copy in which a run loop has replaced some.
template <unsigned page, const DecodingPages& pages = decoding_pages>
inline unsigned execute_key(unsigned op, unsigned pc) {
    return pages.executors[page][op](pc);
}

// The same for pc < BELOW_IO_PAGE, with the key byte read straight from the
// image.
template <unsigned page, const DecodingPages& pages = decoding_pages>
inline unsigned execute_key_below_io_page(unsigned key_address, unsigned pc) {
    return pages.executors_below_io_page[page][machine.memory[key_address]](pc);
}

struct KeyPosition {
    unsigned page;
    unsigned low;
};

// Where the opcode key at pc sits in the pages; the second byte is read only
// after a prefix.
inline KeyPosition key_at_pc() {
    const unsigned first = mem_read(machine.pc);
    if ((first & 0xFE) == 0x10) return {first - 0x0F, mem_read(static_cast<uint16_t>(machine.pc + 1))};
    return {0, first};
}
