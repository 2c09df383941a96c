#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "disasm/listing_line.h"

namespace disasm {

// A row of the groups whose length follows from the prefix alone.
struct OpcodeRow {
    uint16_t key;
    const char* mnemonic;
    const char* cycles;
};

template <typename Row, std::size_t N>
const Row* find_row(const Row (&rows)[N], uint16_t key) {
    for (const Row& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

// A $10 or $11 prefix adds one byte to the unprefixed length.
inline int16_t prefixed_length(uint16_t key, int unprefixed) {
    return static_cast<int16_t>(key > 0xFF ? unprefixed + 1 : unprefixed);
}

// Mnemonic and length come first because the operand formatters read length.
inline void start_line(const char* mnemonic, int16_t length) {
    std::snprintf(listing_line.mnemonic, sizeof listing_line.mnemonic, "%s", mnemonic);
    listing_line.length = length;
}

inline void finish_line(const char* cycles) {
    std::snprintf(listing_line.cycles_text, sizeof listing_line.cycles_text, "%s", cycles);
}

}  // namespace disasm
