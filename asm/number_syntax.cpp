#include "asm/number_syntax.h"

#include <cctype>

namespace {

bool lower_is(char ch, char lower) { return std::tolower(static_cast<unsigned char>(ch)) == lower; }

}  // namespace

int digit_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
    return 99;
}

std::optional<DigitsValue> digits_value(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    DigitsValue value;
    const auto wide_base = static_cast<uint64_t>(base);
    for (char ch : digits) {
        const int digit = digit_value(ch);
        if (digit >= base) return std::nullopt;
        const auto wide_digit = static_cast<uint64_t>(digit);
        if (value.low > (UINT64_MAX - wide_digit) / wide_base) value.beyond_64 = true;
        value.low = value.low * wide_base + wide_digit;
    }
    return value;
}

int prefix_base(char prefix) {
    switch (prefix) {
    case '$': return 16;
    case '%': return 2;
    case '&': return 10;
    case '@': return 8;
    default: return 0;
    }
}

std::optional<DigitsValue> digit_first_number(std::string_view word) {
    const char last = word.back();
    const std::string_view body = word.substr(0, word.size() - 1);
    if (lower_is(last, 'h')) return digits_value(body, 16);
    if (word.size() > 2 && word[0] == '0' && lower_is(word[1], 'x')) return digits_value(word.substr(2), 16);
    if (word.size() > 2 && word[0] == '0' && lower_is(word[1], 'b'))
        if (auto value = digits_value(word.substr(2), 2)) return value;
    if (lower_is(last, 'b'))
        if (auto value = digits_value(body, 2)) return value;
    if (lower_is(last, 'o') || lower_is(last, 'q')) return digits_value(body, 8);
    return digits_value(word, 10);
}

std::optional<DigitsValue> number_word(std::string_view word) {
    if (word.empty()) return std::nullopt;
    if (const int base = prefix_base(word[0])) return digits_value(word.substr(1), base);
    if (word[0] >= '0' && word[0] <= '9') return digit_first_number(word);
    return std::nullopt;
}
