#include "batch/script_number.h"

#include <charconv>

namespace {

// One to max_digits hexadecimal digits of any case after an optional $.
std::optional<uint64_t> hex_digits(std::string_view text, std::size_t max_digits) {
    if (!text.empty() && text[0] == '$') text.remove_prefix(1);
    if (text.empty() || text.size() > max_digits) return std::nullopt;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<uint16_t> hex_number(std::string_view text) {
    if (auto value = hex_digits(text, 4)) return static_cast<uint16_t>(*value);
    return std::nullopt;
}

std::optional<uint64_t> hex_count(std::string_view text) { return hex_digits(text, 16); }

std::optional<uint64_t> decimal_number(std::string_view text) {
    uint64_t value = 0;
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
