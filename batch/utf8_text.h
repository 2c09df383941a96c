#pragma once
#include <cstddef>
#include <string_view>

// The length of the UTF-8 sequence that a lead byte starts, 0 for none.
std::size_t utf8_sequence_length(unsigned char lead);

// The character of the sequence of that length at text[at], or 0 when it is
// not one well-formed character (cut short, overlong, a surrogate, beyond
// U+10FFFF).
char32_t utf8_character(std::string_view text, std::size_t at, std::size_t length);
