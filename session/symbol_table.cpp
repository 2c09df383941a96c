#include "session/symbol_table.h"

SymbolTable monitor_symbols;

// A copy points into its own keys: each address's names are defined again
// in their order, which gives the same values and the same name at each
// address.
SymbolTable::SymbolTable(const SymbolTable& other) {
    for (const auto& [address, names] : other.names_)
        for (const std::string* name : names) define(*name, address);
}

SymbolTable& SymbolTable::operator=(const SymbolTable& other) {
    if (this != &other) *this = SymbolTable(other);
    return *this;
}

void SymbolTable::define(const std::string& name, uint16_t value) {
    auto [entry, added] = values_.try_emplace(name, Definition{value, {}});
    if (!added) {
        auto old = names_.find(entry->second.value);
        old->second.erase(entry->second.place);
        if (old->second.empty()) names_.erase(old);
        entry->second.value = value;
    }
    Names& names = names_[value];
    entry->second.place = names.insert(names.end(), &entry->first);
}

std::optional<uint16_t> SymbolTable::value_of(std::string_view name) const {
    auto found = values_.find(std::string(name));
    if (found == values_.end()) return std::nullopt;
    return found->second.value;
}

const std::string* SymbolTable::name_at(uint16_t address) const {
    auto found = names_.find(address);
    return found == names_.end() ? nullptr : found->second.back();
}
