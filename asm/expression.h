#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An error in a line: the text and the 0-based offset in the line where the
// fault lies.
struct LineError {
    std::size_t offset;
    std::string text;
};

struct Value {
    int32_t number = 0;
    // Every symbol in it was defined above the line, with a known value, so
    // that the choice of an operand's size never waits for later lines.
    bool known = true;
    // Every symbol in it has a value at all; until then no range is checked.
    bool resolved = true;
    // A constant in it was beyond 32 bits; the number holds its low 32.
    bool wide = false;
};

// What an expression needs from the assembly around it.
class ExpressionScope {
public:
    virtual Value symbol_value(std::string_view name, std::size_t offset) = 0;
    // The nearest ! label above the line (<) or below it (>).
    virtual Value anonymous_label(bool forward, std::size_t offset) {
        (void)forward;
        throw LineError{offset, "no anonymous labels here"};
    }
    virtual int32_t location() const = 0;
    // Under PRAGMA dollarnotlocal a name may start with $.
    virtual bool dollar_names() const { return false; }

protected:
    ~ExpressionScope() = default;
};

bool is_name_start(char ch);
bool is_name_char(char ch);
// The length of the name at pos, 0 when none starts there; with
// dollar_first a name may start with $.
std::size_t name_length(std::string_view text, std::size_t pos, bool dollar_first = false);

// Reads one expression of the line from pos and leaves pos after it; throws
// LineError. In eight bits, a complement is taken of the value's low byte.
Value read_expression(std::string_view line, std::size_t& pos, ExpressionScope& scope, bool eight_bits = false);

// Reads one character of a text or character constant, with its C escape
// when escapes are on; throws LineError at the end of the line.
uint8_t read_text_char(std::string_view line, std::size_t& pos, bool c_escapes);
