#pragma once
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Labels and their addresses, from symbol lists and assembled sources.
class SymbolTable {
public:
    SymbolTable() = default;
    SymbolTable(const SymbolTable& other);
    SymbolTable& operator=(const SymbolTable& other);
    SymbolTable(SymbolTable&&) = default;
    SymbolTable& operator=(SymbolTable&&) = default;

    // The latest definition wins everywhere: a name defined again leaves its
    // old address, and an address that several names share is named by the
    // one defined last. A definition takes the same time however many names
    // share its addresses.
    void define(const std::string& name, uint16_t value);
    std::optional<uint16_t> value_of(std::string_view name) const;
    // Nullptr when no label stands at the address.
    const std::string* name_at(uint16_t address) const;
    bool empty() const { return values_.empty(); }

private:
    // The names at one address in the order of their definitions, each
    // pointing at its key in values_, which moves neither on a rehash nor
    // when the table is moved.
    using Names = std::list<const std::string*>;

    struct Definition {
        uint16_t value;
        Names::iterator place;  // in names_[value]
    };

    std::unordered_map<std::string, Definition> values_;
    std::unordered_map<uint16_t, Names> names_;
};

// The labels the full-screen monitor shows and accepts: those of the symbol
// list named on the command line and of every source loaded.
extern SymbolTable monitor_symbols;
