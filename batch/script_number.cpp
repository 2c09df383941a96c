/*
 * Converts script words to numbers under several notations, with no value for text that does not
 * fit. The digit parsing is the assembler's own, and sixty_four_bits turns its wider result into a
 * plain integer or a refusal. The functions differ in which prefixes they accept and which base
 * bare digits have.
 */
#include "batch/script_number.h"

#include <cctype>

#include "asm/number_syntax.h"

namespace {

// A number of at most 64 bits.
std::optional<uint64_t> sixty_four_bits(std::optional<DigitsValue> value) {
    if (!value || value->beyond_64) return std::nullopt;
    return value->low;
}

// One to max_digits hexadecimal digits of any case after an optional $.
std::optional<uint64_t> hex_digits(std::string_view text, std::size_t max_digits) {
    // Dropped before the length check, so $FF00 counts as four digits.
    if (!text.empty() && text[0] == '$') text.remove_prefix(1);
    if (text.size() > max_digits) return std::nullopt;
    return sixty_four_bits(digits_value(text, 16));
}

// The assembler's prefixes before the digits, and 0x and 0b of any case.
std::optional<uint64_t> prefixed_number(std::string_view text) {
    if (text.size() > 1 && prefix_base(text[0]))
        return sixty_four_bits(digits_value(text.substr(1), prefix_base(text[0])));
    if (text.size() > 2 && text[0] == '0') {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
        if (letter == 'x') return sixty_four_bits(digits_value(text.substr(2), 16));
        if (letter == 'b') return sixty_four_bits(digits_value(text.substr(2), 2));
    }
    return std::nullopt;
}

}  // namespace

std::optional<uint16_t> hex_number(std::string_view text) {
    if (auto value = hex_digits(text, 4)) return static_cast<uint16_t>(*value);
    return std::nullopt;
}

std::optional<uint64_t> decimal_number(std::string_view text) {
    // Refuses empty text, a sign or a prefix before the digits are parsed.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    return sixty_four_bits(digits_value(text, 10));
}

std::optional<uint64_t> assembler_number(std::string_view text) { return sixty_four_bits(number_word(text)); }

std::optional<uint64_t> script_number(std::string_view text) {
    // Up to four hexadecimal digits win over a prefix: 10 is 16 and 0b11 is $0B11, while 0b101,
    // too long for that, is binary 5.
    if (auto value = hex_number(text)) return *value;
    return prefixed_number(text);
}
