/*
 * Tells the length of a UTF-8 sequence from its lead byte, and decodes a sequence of a given
 * length while checking that it is well formed.
 */
#include "batch/utf8_text.h"

#include <cstdint>

namespace {

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

char32_t utf8_character(std::string_view text, std::size_t at, std::size_t length) {
    if (length == 0 || at + length > text.size()) return 0;
    const auto lead = static_cast<uint8_t>(text[at]);
    // The mask keeps the lead's payload bits, 0x1F for length 2: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    char32_t character = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if (!is_continuation(next)) return 0;
        character = character << 6 | (next & 0x3F);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length; a smaller value is overlong.
    if (character < least[length] || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return 0;
    return character;
}
