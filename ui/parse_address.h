#pragma once
#include <cstdint>
#include <string>

// An address typed at a prompt: a label of monitor_symbols when the text is
// one (a label wins over hexadecimal, and a leading $ forces a number, since
// no label starts with one), parse_hex of the text otherwise.
uint16_t parse_address(const std::string& text);
