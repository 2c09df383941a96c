/*
 * Resolves typed text through the symbol table before falling back to hexadecimal.
 */
#include "ui/parse_address.h"

#include "session/symbol_table.h"
#include "ui/parse_hex.h"

uint16_t parse_address(const std::string& text) {
    if (auto value = monitor_symbols.value_of(text)) return *value;
    return parse_hex(text.c_str());
}
