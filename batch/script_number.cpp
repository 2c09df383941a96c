#include "batch/script_number.h"

#include <cctype>
#include <charconv>

namespace {

// One or more digits of the base and nothing else.
std::optional<uint64_t> digits_in_base(std::string_view text, int base) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One to max_digits hexadecimal digits of any case after an optional $.
std::optional<uint64_t> hex_digits(std::string_view text, std::size_t max_digits) {
    if (!text.empty() && text[0] == '$') text.remove_prefix(1);
    if (text.size() > max_digits) return std::nullopt;
    return digits_in_base(text, 16);
}

struct Prefix {
    std::string_view text;
    int base;
};

constexpr Prefix prefixes[] = {{"$", 16}, {"0x", 16}, {"&", 10}, {"%", 2}, {"0b", 2}, {"@", 8}};

std::optional<uint64_t> prefixed_number(std::string_view text) {
    for (const Prefix& prefix : prefixes) {
        if (text.size() <= prefix.text.size()) continue;
        bool matches = true;
        for (std::size_t k = 0; k < prefix.text.size(); ++k)
            matches = matches && std::tolower(static_cast<unsigned char>(text[k])) == prefix.text[k];
        if (matches) return digits_in_base(text.substr(prefix.text.size()), prefix.base);
    }
    return std::nullopt;
}

struct Suffix {
    char letter;
    int base;
};

constexpr Suffix suffixes[] = {{'h', 16}, {'b', 2}, {'o', 8}, {'q', 8}};

// A suffixed number starts with a decimal digit, so that "ah" stays a name.
std::optional<uint64_t> suffixed_number(std::string_view text) {
    if (text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
    for (const Suffix& suffix : suffixes)
        if (last == suffix.letter) return digits_in_base(text.substr(0, text.size() - 1), suffix.base);
    return std::nullopt;
}

}  // namespace

std::optional<uint16_t> hex_number(std::string_view text) {
    if (auto value = hex_digits(text, 4)) return static_cast<uint16_t>(*value);
    return std::nullopt;
}

std::optional<uint64_t> decimal_number(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    return digits_in_base(text, 10);
}

std::optional<uint64_t> assembler_number(std::string_view text) {
    if (auto value = suffixed_number(text)) return value;
    if (auto value = prefixed_number(text)) return value;
    return decimal_number(text);
}

std::optional<uint64_t> script_number(std::string_view text) {
    if (auto value = hex_number(text)) return *value;
    return prefixed_number(text);
}
