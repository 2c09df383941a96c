#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// How the assembler writes numbers, for its expressions and for anything
// else that reads its numbers (symbol files, scripts).

// The value of a digit of a base up to 36, letters of either case above 9;
// 99 for a character that is no digit.
int digit_value(char ch);

// A number as far as 64 bits hold it.
struct DigitsValue {
    uint64_t low = 0;        // the low 64 bits
    bool beyond_64 = false;  // it had more
};

// One or more digits of the base and nothing else; none for an empty run or
// a digit out of the base.
std::optional<DigitsValue> digits_value(std::string_view digits, int base);

// The base that a prefix before the digits names: $ 16, % 2, & 10, @ 8; 0
// for any other character.
int prefix_base(char prefix);

// A number that starts with a digit: 0x2A, 0b101, 2Ah, 101b, 52o, 52q, 42.
std::optional<DigitsValue> digit_first_number(std::string_view word);

// A whole word that is an unsigned number of the assembler: a prefix and
// its digits, or a number that starts with a digit.
std::optional<DigitsValue> number_word(std::string_view word);
