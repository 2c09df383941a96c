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

// The position after the character at pos, a character constant ('c or
// 'c') taken whole, never beyond end.
inline std::size_t after_character(std::string_view text, std::size_t pos, std::size_t end) {
    if (text[pos] != '\'' || pos + 1 >= end) return pos + 1;
    return pos + 2 < end && text[pos + 2] == '\'' ? pos + 3 : pos + 2;
}

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);
