#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// A 16-bit hexadecimal number: one to four digits of any case after an
// optional $, and nothing else.
std::optional<uint16_t> hex_number(std::string_view text);

// An unsigned decimal number of at most 64 bits, digits only.
std::optional<uint64_t> decimal_number(std::string_view text);

// A number as assembler sources write it: decimal 42 or &42; hexadecimal $2A,
// 0x2A or 2Ah; binary %101010, 101010b or 0b101010; octal @52, 52o or 52q.
// Letters in any case.
std::optional<uint64_t> assembler_number(std::string_view text);

// A number as script commands write it: one to four hexadecimal digits with
// or without $, as ever, or a number with one of the assembler's prefixes
// (0x, &, %, 0b, @). The bare digits come first, so 0b11 is $0B11.
std::optional<uint64_t> script_number(std::string_view text);
