/*
 * Keeps labels in two maps, one from name to value and one from value to name, and fills them from
 * a symbol list. define() writes both maps, and each lookup reads one. Reading stops at the first
 * line that read_definition() refuses, and its number goes into the message; the definitions above
 * that line stay in the table.
 */
#include "batch/symbol_table.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "batch/script_number.h"

void SymbolTable::define(const std::string& name, uint16_t value) {
    // A name defined again takes the new value, while try_emplace() leaves an address that already
    // has an entry unchanged.
    values_[name] = value;
    names_.try_emplace(value, name);
}

std::optional<uint16_t> SymbolTable::value_of(std::string_view name) const {
    // The map's keys are strings, so the view is copied into one for the search.
    auto found = values_.find(std::string(name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

const std::string* SymbolTable::name_at(uint16_t address) const {
    auto found = names_.find(address);
    return found == names_.end() ? nullptr : &found->second;
}

namespace {

// Letters, digits, _ . $ @ ? as assemblers allow, never a digit first, so
// that "1234 label" and a label cannot be confused.
bool is_label(const std::string& word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '$') return false;
    for (char ch : word)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '.' && ch != '$' && ch != '@' &&
            ch != '?')
            return false;
    return true;
}

bool is_equ(const std::string& word) {
    // The length test comes first and guards the three subscripts.
    return word.size() == 3 && std::toupper(static_cast<unsigned char>(word[0])) == 'E' &&
           std::toupper(static_cast<unsigned char>(word[1])) == 'Q' &&
           std::toupper(static_cast<unsigned char>(word[2])) == 'U';
}

bool read_definition(const std::string& line, SymbolTable& table) {
    std::istringstream words_in(line);
    std::vector<std::string> words;
    for (std::string word; words_in >> word;) words.push_back(word);
    // A blank line counts as accepted, or it would end the reading.
    if (words.empty()) return true;
    std::optional<uint16_t> value;
    // The number is read only after the shape of the line fits, and a failure falls through to the
    // next form. Digits are hexadecimal even after EQU: "start EQU 10" defines $0010, which is 16.
    if (words.size() == 3 && is_label(words[0]) && (is_equ(words[1]) || words[1] == "=") &&
        (value = hex_number(words[2]))) {
        table.define(words[0], *value);
        return true;
    }
    if (words.size() == 2 && is_label(words[1]) && (value = hex_number(words[0]))) {
        table.define(words[1], *value);
        return true;
    }
    return false;
}

}  // namespace

int read_symbols(std::istream& in, SymbolTable& table) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counting from 1 leaves 0 free to mean that no line was refused.
        ++number;
        if (!read_definition(line, table)) return number;
    }
    return 0;
}

std::optional<std::string> read_symbol_file(const std::string& name, SymbolTable& table) {
    std::ifstream in(name);
    if (!in) return name + ": cannot open";
    if (int line = read_symbols(in, table)) return name + ":" + std::to_string(line) + ": not a symbol definition";
    if (in.bad()) return name + ": cannot read";
    return std::nullopt;
}
