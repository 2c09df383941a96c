#pragma once
#include "cpu/memory_map.h"
#include "cpu/opcode_table.h"

// Every opcode key's executor found in one lookup: a page of 256 keys per
// prefix (none, $10, $11), built from the six group tables. On the first page
// the two prefixes execute the key formed with the next byte; an unrecognised
// key's executor returns pc with UNRECOGNISED. The second set of executors may
// run only for pc < BELOW_IO_PAGE.
struct DecodingPages {
    Executor executors[3][256] = {};
    Executor executors_below_io_page[3][256] = {};
};

extern const DecodingPages decoding_pages;
extern const DecodingPages datasheet_decoding_pages;

inline const DecodingPages& active_decoding_pages() {
    return instruction_set == InstructionSet::datasheet ? datasheet_decoding_pages : decoding_pages;
}

// Calls run.template operator()<pages>() with the pages of the session's
// instruction set as a constant: a loop instantiated for each set chooses
// once, before its first instruction, and never tests the set again.
template <class Run>
decltype(auto) with_active_pages(Run&& run) {
    if (instruction_set == InstructionSet::datasheet) [[unlikely]]
        return run.template operator()<datasheet_decoding_pages>();
    return run.template operator()<decoding_pages>();
}

// Runs the executor of key `op` of a page for the instruction at pc, from
// the pages of one instruction set.
template <unsigned page, const DecodingPages& pages>
inline unsigned execute_key(unsigned op, unsigned pc) {
    return pages.executors[page][op](pc);
}

// The same for pc < BELOW_IO_PAGE, with the key byte read straight from the
// image.
template <unsigned page, const DecodingPages& pages>
inline unsigned execute_key_below_io_page(unsigned key_address, unsigned pc) {
    return pages.executors_below_io_page[page][machine.memory[key_address]](pc);
}

// The page of a key's prefix byte (0 for none).
constexpr unsigned page_of(unsigned prefix) { return prefix == 0 ? 0 : prefix - 0x0F; }
