/*
 * Keeps two maps in step, name to value and value to names, so that a label can be looked up from
 * either side; define is their only writer.
 */
#include "session/symbol_table.h"

#include <algorithm>

SymbolTable monitor_symbols;

void SymbolTable::define(const std::string& name, uint16_t value) {
    if (auto old = values_.find(name); old != values_.end()) {
        std::vector<std::string>& names = names_[old->second];
        std::erase(names, name);
        // No empty list may stay behind: name_at calls back() on whatever list it finds.
        if (names.empty()) names_.erase(old->second);
    }
    values_[name] = value;
    names_[value].push_back(name);
}

std::optional<uint16_t> SymbolTable::value_of(std::string_view name) const {
    auto found = values_.find(std::string(name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

const std::string* SymbolTable::name_at(uint16_t address) const {
    auto found = names_.find(address);
    return found == names_.end() ? nullptr : &found->second.back();
}
