#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Labels and their addresses, from symbol lists and assembled sources.
class SymbolTable {
public:
    // The latest definition wins everywhere: a name defined again leaves its
    // old address, and an address that several names share is named by the
    // one defined last.
    void define(const std::string& name, uint16_t value);
    std::optional<uint16_t> value_of(std::string_view name) const;
    // Nullptr when no label stands at the address.
    const std::string* name_at(uint16_t address) const;
    bool empty() const { return values_.empty(); }
    const std::unordered_map<std::string, uint16_t>& values() const { return values_; }

private:
    std::unordered_map<std::string, uint16_t> values_;
    std::unordered_map<uint16_t, std::vector<std::string>> names_;  // in the order defined
};

// The labels the full-screen monitor shows and accepts: those of the symbol
// list named on the command line and of every source loaded.
extern SymbolTable monitor_symbols;
