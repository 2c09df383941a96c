#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// A 16-bit hexadecimal number: one to four digits of any case after an
// optional $, and nothing else.
std::optional<uint16_t> hex_number(std::string_view text);

// A count: one to sixteen hexadecimal digits of any case after an optional $.
std::optional<uint64_t> hex_count(std::string_view text);

// An unsigned decimal number of at most 64 bits, digits only.
std::optional<uint64_t> decimal_number(std::string_view text);
