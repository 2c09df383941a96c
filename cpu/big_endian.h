#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Numbers high byte first, as the 6809 stores its words and the record
// formats their counts and addresses.

// Two bytes read one at a time: across the top of the address space, or
// each through its own access.
constexpr uint16_t word_from_bytes(unsigned high, unsigned low) { return static_cast<uint16_t>(high << 8 | low); }

// Two bytes in a row, as one host load.
inline uint16_t big_endian_word(const uint8_t* bytes) {
    uint16_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap16(word);
    return word;
}

// One to four bytes in a row.
constexpr uint32_t big_endian_value(const uint8_t* bytes, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) value = value << 8 | bytes[k];
    return value;
}
