#include "session/symbol_table.h"

SymbolTable monitor_symbols;

void SymbolTable::define(const std::string& name, uint16_t value) {
    auto [entry, added] = values_.try_emplace(name, Definition{value, definitions_});
    if (!added) {
        auto old = names_.find(entry->second.value);
        old->second.erase(entry->second.order);
        if (old->second.empty()) names_.erase(old);
        entry->second = Definition{value, definitions_};
    }
    names_[value].emplace(definitions_++, name);
}

std::optional<uint16_t> SymbolTable::value_of(std::string_view name) const {
    auto found = values_.find(std::string(name));
    if (found == values_.end()) return std::nullopt;
    return found->second.value;
}

const std::string* SymbolTable::name_at(uint16_t address) const {
    auto found = names_.find(address);
    return found == names_.end() ? nullptr : &found->second.rbegin()->second;
}
