#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Small helpers over the text of a source line.

inline bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

// Where the operand field ends: the first blank or ';' outside a character
// constant; the operand field's comment starts there.
inline bool ends_operand(char ch) { return is_blank(ch) || ch == ';'; }

inline std::size_t skip_blanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    return pos;
}

inline bool at_operand_end(std::string_view text, std::size_t pos) {
    return pos >= text.size() || ends_operand(text[pos]);
}

std::string lower_case(std::string_view text);
