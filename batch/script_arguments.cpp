#include "batch/script_arguments.h"

#include <charconv>

#include "batch/script_error.h"
#include "batch/script_number.h"

ScriptArguments::ScriptArguments(const std::vector<ScriptWord>& words, const SymbolTable& symbols)
    : words_(words), symbols_(symbols) {}

void ScriptArguments::fail(const std::string& message) const { throw ScriptError{command() + ": " + message}; }

const std::string& ScriptArguments::word(std::size_t k, const char* what) const {
    if (!has(k)) fail(std::string("missing ") + what);
    return words_[k + 1].text;
}

// A symbol goes before a number, so that a label such as "add" or "beef"
// means the label; $ always makes a number.
uint16_t ScriptArguments::address(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    if (auto value = symbols_.value_of(text)) return *value;
    if (auto value = hex_number(text)) return *value;
    fail(std::string(what) + " \"" + text + "\" is neither a hexadecimal number nor a symbol");
}

uint8_t ScriptArguments::byte(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    auto value = hex_number(text);
    if (!value || *value > 0xFF) fail(std::string(what) + " \"" + text + "\" is not a hexadecimal byte");
    return static_cast<uint8_t>(*value);
}

uint64_t ScriptArguments::count_of(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    auto value = hex_count(text);
    if (!value) fail(std::string(what) + " \"" + text + "\" is not a hexadecimal number");
    return *value;
}

uint64_t ScriptArguments::decimal(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    auto value = decimal_number(text);
    if (!value) fail(std::string(what) + " \"" + text + "\" is not a decimal number");
    return *value;
}

int32_t ScriptArguments::signed_decimal(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        fail(std::string(what) + " \"" + text + "\" is not a decimal number from -2147483648 to 2147483647");
    return value;
}

const RegisterField& ScriptArguments::register_field(std::size_t k) const {
    const std::string& name = word(k, "REG");
    const RegisterField* reg = find_register(name);
    if (!reg) fail("\"" + name + "\" is not a register (a, b, d, dp, cc, x, y, u, s, pc)");
    return *reg;
}

void ScriptArguments::at_most(std::size_t n) const {
    if (count() > n) fail("too many arguments");
}
