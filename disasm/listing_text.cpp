/*
 * Lays the parts of a listing line out at fixed columns, left to right, each overwriting what
 * already stands there.
 */
#include "disasm/listing_text.h"

namespace {

constexpr std::size_t mnemonic_column = 25;
constexpr std::size_t operand_column = 35;
constexpr std::size_t cycles_column = 51;

// Pads with spaces only when text is too short. A full push list of 18 characters at 35 ends at
// 53, so the cycle text at 51 replaces its last two.
void write_at(std::string& text, std::size_t column, std::string_view part) {
    if (text.size() < column + part.size()) text.resize(column + part.size(), ' ');
    text.replace(column, part.size(), part);
}

}  // namespace

std::string listing_text(const ListingLine& line) { return listing_text(line, line.operand); }

std::string listing_text(const ListingLine& line, std::string_view operand) {
    std::string text = line.address_codes;
    write_at(text, mnemonic_column, line.mnemonic);
    write_at(text, operand_column, operand);
    write_at(text, cycles_column, line.cycles_text);
    return text;
}
