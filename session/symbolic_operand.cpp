/*
 * Puts a label in place of the first $ address in an operand: the character before the $ sets how
 * many digits to expect, and the digits give the address to look up. Whenever a step fails, the
 * operand comes back unchanged.
 */
#include "session/symbolic_operand.h"

#include <optional>

namespace {

// Capitals give -1, so "$12AB" is not taken for an address.
int lower_hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// The value of the digits after the $ at operand[at], when there are exactly
// count of them.
std::optional<uint16_t> operand_digits(std::string_view operand, std::size_t at, std::size_t count) {
    if (operand.size() < at + 1 + count) return std::nullopt;
    unsigned value = 0;
    for (std::size_t k = at + 1; k <= at + count; ++k) {
        const int digit = lower_hex_value(operand[k]);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    // One more hex digit means a longer number: "<$1234" is refused, not read as "<$12".
    if (at + 1 + count < operand.size() && lower_hex_value(operand[at + 1 + count]) >= 0) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::string symbolic_operand(std::string_view operand, const SymbolTable& symbols, uint8_t dp) {
    const std::size_t at = operand.find('$');
    if (at == std::string_view::npos || (at > 0 && operand[at - 1] == '#')) return std::string(operand);
    const bool direct = at > 0 && operand[at - 1] == '<';
    const std::size_t count = direct ? 2 : 4;
    auto digits = operand_digits(operand, at, count);
    if (!digits) return std::string(operand);
    // With dp 0x20, "<$10" looks up 0x2010.
    const std::string* name = symbols.name_at(direct ? static_cast<uint16_t>(dp << 8 | *digits) : *digits);
    if (!name) return std::string(operand);
    return std::string(operand.substr(0, at)) + *name + std::string(operand.substr(at + 1 + count));
}
