#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "session/symbol_table.h"

// A disassembled operand with a label in place of the address it names, when
// a label stands there; the operand unchanged otherwise. Addresses are the
// four-digit "$xxxx" of the extended, branch, pc-relative and indirect forms,
// and the direct "<$xx", which stands for DP * 256 + xx; "#$xxxx" is a
// value, not an address.
std::string symbolic_operand(std::string_view operand, const SymbolTable& symbols, uint8_t dp);
