/*
 * Turns typed text into keyboard codes, one per decoded character or, where decoding is ruled out
 * or fails, one per byte.
 */
#include "batch/key_text.h"

#include "batch/utf8_text.h"
#include "platform/cp437_table.h"

namespace {

bool any_escaped(const std::vector<bool>& escaped, std::size_t at, std::size_t length) {
    for (std::size_t k = at; k < at + length && k < escaped.size(); ++k)
        if (escaped[k]) return true;
    return false;
}

}  // namespace

std::vector<uint8_t> keyboard_codes(std::string_view text, const std::vector<bool>& escaped) {
    std::vector<uint8_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<uint8_t>(text[at]);
        const std::size_t length = utf8_sequence_length(byte);
        // One escaped byte anywhere in the sequence stops it from being decoded. Just its first
        // byte is then pushed, and the next round starts at the byte after it.
        const char32_t character = any_escaped(escaped, at, length) ? 0 : utf8_character(text, at, length);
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
