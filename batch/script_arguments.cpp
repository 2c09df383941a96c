/*
 * Reads the words of a command on demand as text, addresses, bytes, registers or decimal numbers.
 * Each reader fetches its word through script_word, which throws when it is missing, then converts
 * it and checks its range. Failures leave through fail, which puts the command's name before the
 * message. Addresses, bytes and register values share expression_value, which adds up symbols and
 * numbers, while the decimal readers take no symbols.
 */
#include "batch/script_arguments.h"

#include <charconv>
#include <cstdio>

#include "batch/script_error.h"
#include "batch/script_number.h"

// Both are kept by reference and must outlive this object. The list holds at least the command
// name, since count() subtracts one from its size.
ScriptArguments::ScriptArguments(const std::vector<ScriptWord>& words, const SymbolTable& symbols)
    : words_(words), symbols_(symbols) {}

void ScriptArguments::fail(const std::string& message) const { throw ScriptError{command() + ": " + message}; }

const std::string& ScriptArguments::word(std::size_t k, const char* what) const { return script_word(k, what).text; }

const ScriptWord& ScriptArguments::script_word(std::size_t k, const char* what) const {
    if (!has(k)) fail(std::string("missing ") + what);
    // Word 0 of the list is the command name, so argument k is one further on.
    return words_[k + 1];
}

// A symbol goes before a number, so that a label such as "add" or "beef"
// means the label; $ always makes a number.
std::optional<int64_t> ScriptArguments::term_value(std::string_view text) const {
    if (auto value = symbols_.value_of(text)) return *value;
    // Bounded so that the sum cannot overflow; the caller checks the range.
    if (auto value = script_number(text); value && *value <= 0xFFFFFFFF) return static_cast<int64_t>(*value);
    return std::nullopt;
}

// Terms joined by + and -, which no label or number holds.
std::optional<int64_t> ScriptArguments::expression_value(std::string_view text) const {
    // With start at $2000, start+10 adds $2000 and then $10, as bare digits are hexadecimal, and
    // gives $2010.
    int64_t total = 0;
    int sign = 1;
    for (;;) {
        const std::size_t end = text.find_first_of("+-");
        auto term = term_value(text.substr(0, end));
        if (!term) return std::nullopt;
        total += sign * *term;
        if (end == std::string_view::npos) return total;
        sign = text[end] == '+' ? 1 : -1;
        text.remove_prefix(end + 1);
    }
}

uint16_t ScriptArguments::address(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    auto value = expression_value(text);
    if (!value) fail(std::string(what) + " \"" + text + "\" is neither a hexadecimal number nor a symbol");
    // Only the final sum is checked, so a step on the way may leave the range: $FFFF+1-1 is
    // accepted as $FFFF.
    if (*value < 0 || *value > 0xFFFF) fail(std::string(what) + " \"" + text + "\" is not from $0000 to $FFFF");
    return static_cast<uint16_t>(*value);
}

uint8_t ScriptArguments::byte(std::size_t k, const char* what) const {
    const std::string& text = word(k, what);
    auto value = expression_value(text);
    if (!value) fail(std::string(what) + " \"" + text + "\" is neither a hexadecimal number nor a symbol");
    if (*value < 0 || *value > 0xFF) fail(std::string(what) + " \"" + text + "\" is not a hexadecimal byte");
    return static_cast<uint8_t>(*value);
}

uint16_t ScriptArguments::register_value(std::size_t k, const RegisterField& reg) const {
    uint16_t value = address(k, "VALUE");
    // address has already kept the value within 16 bits, so only the 8-bit registers need a check:
    // $0100 is refused for A and taken for X.
    if (reg.bits == 8 && value > 0xFF) {
        char text[64];
        std::snprintf(text, sizeof text, "$%04X does not fit in %s", value, reg.name);
        fail(text);
    }
    return value;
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
    // from_chars stops at the first character it cannot use, so 12x parses as 12 and is refused
    // only because end falls short of the text's end.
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
