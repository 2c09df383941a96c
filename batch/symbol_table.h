#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Labels and their addresses from an assembler's symbol list.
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

private:
    std::unordered_map<std::string, uint16_t> values_;
    std::unordered_map<uint16_t, std::vector<std::string>> names_;  // in the order defined
};

// Reads one definition a line:
//   label EQU value, label = value, label SET value (a colon may end the
//   label; EQU and SET in any case; the value a number as assembler sources
//   write it, bare digits decimal),
//   ADDR label (ADDR hexadecimal, with or without $ or 0x),
//   Symbol: label (FILE) = ADDR, a linker map's line (ADDR hexadecimal).
// Text from a ; on, blank lines and lines that start with * or ; are
// comments. Every other line is skipped; returns their numbers.
std::vector<int> read_symbols(std::istream& in, SymbolTable& table);

// Reads the named file so, with one warning on warnings for each line
// skipped ("morva: NAME:LINE: not a symbol definition, skipped"); the text
// of what is wrong ("NAME: cannot open", "NAME: not a regular file", "NAME:
// cannot read" for a directory or a read error), or nothing when the file
// was read.
std::optional<std::string> read_symbol_file(const std::string& name, SymbolTable& table, std::ostream& warnings);
