#pragma once
#include <bit>
#include <cstring>

#include "cpu/device.h"
#include "cpu/machine_state.h"

// The 6809's view of its address space: a map of regions, each served by a
// device, plain memory (the image) wherever no device is mapped. The
// specified machine maps the I/O page at $FF00-$FF09 and the vector shadow at
// $FFF0-$FFFF, both at or above $FF00; a board maps its own.
//
// The hot path is one range test: every read below read_limit (the lowest
// address whose read is not an image byte: $FF00 in the specified machine) is
// an image byte, and every write below write_limit (the lowest address a
// device serves, lower while watched addresses lie below it, cpu/write_watch.h)
// is an image store. Accesses from the limits up go out of line, where the
// map finds the device or the plain memory between devices. The limits are
// 16-bit, as the addresses they are compared with are, so a map without a
// device keeps them at $FFFF.
constexpr unsigned IO_PAGE = 0xFF00;
extern uint16_t read_limit;
// Below this a word read is two image bytes without a wrap.
extern uint16_t word_read_limit;
extern uint16_t write_limit;
// An instruction that starts below this has all its bytes in plain memory
// below the I/O page: BELOW_IO_PAGE while nothing below $FF00 has reads of
// its own, else 0.
extern uint16_t plain_fetch_limit;

uint8_t mem_read_high(uint16_t address);
void mem_write_high(uint16_t address, uint8_t value);
// The byte that mem_read would give, without its side effects.
uint8_t mem_peek(uint16_t address);
// A word of which at least one byte lies at or above read_limit.
uint16_t mem_read_word_high(uint16_t address);

// Sets write_limit (never above the lowest device) and the bound that stack
// pushes test against it.
void set_write_limit(unsigned limit);
// Puts write_limit back to the lowest device, for the end of a watch.
void restore_write_limit();

// The map itself. Clearing makes every address plain memory; a device mapped
// over first..last (inclusive) serves those addresses in place of whatever
// served them before. The map holds the device by reference: it must outlive
// its mapping. The map changes between runs, never from within an
// instruction (a device's own read or write): the run loops derive what they
// test from it when they start.
void clear_memory_map();
void map_device(uint16_t first, uint16_t last, Device& device);
// The specified machine: the I/O page and the vector shadow over plain memory.
void map_specified_devices();
// The device that serves an address, or null for plain memory.
Device* device_at(uint16_t address);
// Counts the changes of the map, so that what is derived from it (the run
// loop's stop bytes) knows when to derive again.
unsigned memory_map_version();

// 1 where an instruction that starts at the address may have a byte that is
// not a plain read, or may wrap past $FFFF (from BELOW_IO_PAGE up).
extern uint8_t fetch_leaves_plain_bytes[MEMORY_SIZE];

// Whether a read at address is the image byte with no side effect: below
// read_limit, or in plain memory or a device that reads plain memory above it.
extern uint8_t plain_read_bytes[MEMORY_SIZE];
inline bool plain_read(unsigned address) { return address < read_limit || plain_read_bytes[address]; }
// The same for both bytes of a word, which must not wrap past $FFFF.
inline bool plain_word_read(unsigned address) {
    return address < word_read_limit || (address < 0xFFFF && plain_read_bytes[address] && plain_read_bytes[address + 1]);
}

inline uint8_t mem_read(uint16_t address) {
    if (address >= read_limit) [[unlikely]]
        return mem_read_high(address);
    return machine.memory[address];
}

inline void mem_write(uint16_t address, unsigned value) {
    if (address >= write_limit) [[unlikely]] {
        mem_write_high(address, static_cast<uint8_t>(value));
        return;
    }
    machine.memory[address] = static_cast<uint8_t>(value);
}

// Two bytes, high byte first; when both lie below read_limit that is one
// range test and one host load.
inline uint16_t mem_read_word(uint16_t address) {
    if (address >= word_read_limit) [[unlikely]]
        return mem_read_word_high(address);
    uint16_t word;
    std::memcpy(&word, machine.memory + address, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap16(word);
    return word;
}

// Effective address of a direct-page operand; the operand byte is taken
// straight from the image, never through mem_read.
inline uint16_t direct_address(uint16_t operand_address) {
    return static_cast<uint16_t>(machine.dp << 8 | machine.memory[operand_address]);
}
