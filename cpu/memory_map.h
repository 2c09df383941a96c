#pragma once
#include <bit>
#include <cstring>

#include "cpu/machine_state.h"

// The 6809's view of its address space: plain memory except for the I/O page
// at $FF00-$FF09 and the vector shadow at $FFF0-$FFFF, both above $FF00, so
// the hot path is one range test.
uint8_t mem_read_high(uint16_t address);
// Every write at or above write_limit goes out of line: $FF00 normally, lower
// while watched addresses lie below it (cpu/write_watch.h), so that watching
// costs a run without watches nothing but the compare with a variable.
extern uint16_t write_limit;
constexpr unsigned IO_PAGE = 0xFF00;
// Sets write_limit and the bound that stack pushes test against it.
void set_write_limit(uint16_t limit);
void mem_write_high(uint16_t address, uint8_t value);
// The byte that mem_read would give, without its side effects.
uint8_t mem_peek(uint16_t address);
// A word of which at least one byte lies at $FF00 or above.
uint16_t mem_read_word_high(uint16_t address);

inline uint8_t mem_read(uint16_t address) {
    if (address >= 0xFF00) [[unlikely]]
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

// Two bytes, high byte first; when both lie below $FF00 that is one range
// test and one host load.
inline uint16_t mem_read_word(uint16_t address) {
    if (address >= 0xFEFF) [[unlikely]]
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

void display_put_char(int column, int row, uint8_t ch);
