#include "batch/key_text.h"

#include "platform/cp437_table.h"

namespace {

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that the byte starts, 0 for none.
std::size_t sequence_length(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

bool any_escaped(const std::vector<bool>& escaped, std::size_t at, std::size_t length) {
    for (std::size_t k = at; k < at + length && k < escaped.size(); ++k)
        if (escaped[k]) return true;
    return false;
}

// The character of the sequence at text[at] of the given length, or 0 when
// it is not one well-formed character (overlong, a surrogate, beyond U+10FFFF).
char32_t decode(std::string_view text, std::size_t at, std::size_t length) {
    if (length == 0 || at + length > text.size()) return 0;
    const auto lead = static_cast<uint8_t>(text[at]);
    char32_t character = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if (!is_continuation(next)) return 0;
        character = character << 6 | (next & 0x3F);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < least[length] || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return 0;
    return character;
}

}  // namespace

std::vector<uint8_t> keyboard_codes(std::string_view text, const std::vector<bool>& escaped) {
    std::vector<uint8_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<uint8_t>(text[at]);
        const std::size_t length = sequence_length(byte);
        const char32_t character = any_escaped(escaped, at, length) ? 0 : decode(text, at, length);
        if (character) {
            codes.push_back(unicode_to_cp437(character));
            at += length;
        } else {
            codes.push_back(byte);
            ++at;
        }
    }
    return codes;
}
