/*
 * Fills a SymbolTable from a list that may mix assembler assignments, address-first lines and
 * linker map lines. read_symbol_file() checks and opens the file, read_symbols() takes it line by
 * line, and read_definition() tries one form after another until one accepts the line. Each form
 * checks the whole line before it calls define(), so a refused line leaves the table as it was.
 * Refused lines do not stop the reading; their numbers become warnings once the file has been read
 * without an error.
 */
#include "batch/symbol_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "batch/script_number.h"

namespace {

// Letters, digits, _ . $ @ ? as assemblers allow, never a digit first, so
// that "1234 label" and a label cannot be confused.
bool is_label(const std::string& word) {
    // A leading $ is refused as well, which keeps $1234 an address. The casts are needed because
    // the character functions are undefined for the negative values that a plain char can hold.
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '$') return false;
    for (char ch : word)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '.' && ch != '$' && ch != '@' &&
            ch != '?')
            return false;
    return true;
}

// Only word is folded, so upper must be given in capitals. The comparison covers both lengths: equ
// matches EQU, but EQUS does not.
bool same_word(const std::string& word, std::string_view upper) {
    return std::equal(word.begin(), word.end(), upper.begin(), upper.end(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

bool is_assignment(const std::string& word) { return word == "=" || same_word(word, "EQU") || same_word(word, "SET"); }

std::optional<uint16_t> sixteen_bits(std::optional<uint64_t> value) {
    // $FFFF passes; $10000 is refused rather than cut down to 0.
    if (!value || *value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

// Hexadecimal, as the address-first and map forms write addresses.
std::optional<uint16_t> hex_address(const std::string& word) {
    // The 0x is taken off here because hex_number() knows only $ as a prefix. A bare 0x stays
    // whole and fails there.
    if (word.size() > 2 && word[0] == '0' && std::tolower(static_cast<unsigned char>(word[1])) == 'x')
        return hex_number(std::string_view(word).substr(2));
    return hex_number(word);
}

std::vector<std::string> split_blanks(const std::string& line) {
    // Without a semicolon find() returns npos, and substr() then takes the whole line.
    std::istringstream words_in(line.substr(0, line.find(';')));
    std::vector<std::string> words;
    for (std::string word; words_in >> word;) words.push_back(word);
    return words;
}

bool is_comment(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == ';' || line[first] == '*';
}

// label EQU value, label: EQU value, label = value, label SET value.
bool read_assignment(std::vector<std::string> words, SymbolTable& table) {
    if (words.size() != 3 || !is_assignment(words[1])) return false;
    std::string& label = words[0];
    // The words are this function's own copy, so dropping the colon does not alter what the other
    // forms see. A lone colon is kept, and is_label() refuses it.
    if (label.size() > 1 && label.back() == ':') label.pop_back();
    // Bare digits are decimal here but hexadecimal in the address-first form: "start: EQU 42"
    // defines $002A, "42 start" defines $0042.
    auto value = sixteen_bits(assembler_number(words[2]));
    if (!is_label(label) || !value) return false;
    table.define(label, *value);
    return true;
}

// 1234 label.
bool read_address_first(const std::vector<std::string>& words, SymbolTable& table) {
    if (words.size() != 2 || !is_label(words[1])) return false;
    auto value = hex_address(words[0]);
    if (!value) return false;
    table.define(words[1], *value);
    return true;
}

// Symbol: label (FILE) = ADDR; the file's name may hold blanks.
bool read_map_line(const std::vector<std::string>& words, SymbolTable& table) {
    const std::size_t n = words.size();
    // The parts after the file name are counted from the end, so blanks in the name do no harm.
    // "Symbol: start (my prog.o) = 1000" has n = 6, and the closing parenthesis is in words[3];
    // with a name of one word, n is 5 and both parentheses are in words[2].
    if (n < 5 || words[0] != "Symbol:" || !is_label(words[1]) || words[2].front() != '(' ||
        words[n - 3].back() != ')' || words[n - 2] != "=")
        return false;
    auto value = hex_address(words[n - 1]);
    if (!value) return false;
    table.define(words[1], *value);
    return true;
}

// Section: name (FILE) load at ADDR, length LENGTH: a linker map's own
// line, which defines nothing.
bool is_map_section(const std::vector<std::string>& words) {
    const std::size_t n = words.size();
    // With a one-word file name n is 8 and words[n - 6] is words[2]. The address is words[n - 3]
    // with its comma still on, which is cut off before the number is read.
    if (n < 8 || words[0] != "Section:" || words[2].front() != '(' || words[n - 6].back() != ')') return false;
    const std::string& address = words[n - 3];
    return words[n - 5] == "load" && words[n - 4] == "at" && address.size() > 1 && address.back() == ',' &&
           hex_address(address.substr(0, address.size() - 1)) && words[n - 2] == "length" && hex_address(words[n - 1]);
}

bool read_definition(const std::string& line, SymbolTable& table) {
    if (is_comment(line)) return true;
    const std::vector<std::string> words = split_blanks(line);
    if (words.empty()) return true;
    // The first form that accepts the line ends the chain, so a line defines at most one label.
    return read_assignment(words, table) || read_address_first(words, table) || read_map_line(words, table) ||
           is_map_section(words);
}

}  // namespace

std::vector<int> read_symbols(std::istream& in, SymbolTable& table) {
    std::vector<int> skipped;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!read_definition(line, table)) skipped.push_back(number);
    }
    return skipped;
}

std::optional<std::string> read_symbol_file(const std::string& name, SymbolTable& table, std::ostream& warnings) {
    // Opening a FIFO or a device could wait for ever; a directory opens and
    // then fails to read.
    struct stat status {};
    // A failed stat() is let through, so a missing file gets the message of the open below.
    if (stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return name + ": not a regular file";
    std::ifstream in(name);
    if (!in) return name + ": cannot open";
    const std::vector<int> skipped = read_symbols(in, table);
    // A read error ends the getline loop just as the end of the file does, and bad() tells them
    // apart. Symbols defined before the error stay in the table.
    if (in.bad()) return name + ": cannot read";
    for (int line : skipped) warnings << "morva: " << name << ':' << line << ": not a symbol definition, skipped\n";
    return std::nullopt;
}
