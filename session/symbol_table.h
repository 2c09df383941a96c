#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Labels and their addresses, from symbol lists and assembled sources.
class SymbolTable {
public:
    // The latest definition wins everywhere: a name defined again leaves its
    // old address, and an address that several names share is named by the
    // one defined last. Each definition takes time in the logarithm of the
    // names at its addresses, however many share one.
    void define(const std::string& name, uint16_t value);
    std::optional<uint16_t> value_of(std::string_view name) const;
    // Nullptr when no label stands at the address.
    const std::string* name_at(uint16_t address) const;
    bool empty() const { return values_.empty(); }

private:
    struct Definition {
        uint16_t value;
        uint64_t order;  // when it was defined, counted from 0
    };

    std::unordered_map<std::string, Definition> values_;
    // The names at each address by the order of their definitions.
    std::unordered_map<uint16_t, std::map<uint64_t, std::string>> names_;
    uint64_t definitions_ = 0;
};

// The labels the full-screen monitor shows and accepts: those of the symbol
// list named on the command line and of every source loaded.
extern SymbolTable monitor_symbols;
