#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Labels and their addresses from an assembler's symbol list.
class SymbolTable {
public:
    // A later definition of a name replaces its value; an address keeps the
    // first name given to it, so a listing names it the same way throughout.
    void define(const std::string& name, uint16_t value);
    std::optional<uint16_t> value_of(std::string_view name) const;
    // Nullptr when no label stands at the address.
    const std::string* name_at(uint16_t address) const;
    bool empty() const { return values_.empty(); }

private:
    std::unordered_map<std::string, uint16_t> values_;
    std::unordered_map<uint16_t, std::string> names_;
};

// Reads one definition a line: "label EQU $1234", "label = $1234" or
// "1234 label", EQU in any case, hexadecimal digits in any case with or
// without the $; blank lines are skipped. Returns the number of the first
// line that is none of these, or 0 when every line was read.
int read_symbols(std::istream& in, SymbolTable& table);

// Reads the named file so; the text of what is wrong ("NAME: cannot open",
// "NAME:LINE: not a symbol definition", "NAME: cannot read" for a directory
// or a read error), or nothing when all went well.
std::optional<std::string> read_symbol_file(const std::string& name, SymbolTable& table);
