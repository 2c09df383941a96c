/*
 * Evaluates an expression directly from the text of a line, without building a tree. Binary
 * operators are handled by precedence level, each operand passing through the prefix operators
 * down to a single term; symbols and the current address are asked of the ExpressionScope. A Value
 * carries flags beside its 32-bit number, and combining two values merges their flags. The
 * caller's position moves along with the reading and ends on the first character that does not
 * belong. The name and character helpers at the end also serve the directives.
 */
#include "asm/expression.h"

#include <cctype>
#include <optional>

#include "asm/number_syntax.h"

namespace {

// Deeper nesting than any source needs, shallow enough for the stack.
constexpr int MAX_NESTING = 256;

// The cast matters where char is signed: isalpha is undefined for negative values other than EOF.
bool is_letter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// A number's low 32 bits, and whether it had more; negated when the text
// says so.
Value number_value(const DigitsValue& digits, bool negative = false) {
    // Negating as 0u - low wraps modulo 2^32, which avoids signed overflow.
    const auto low = static_cast<uint32_t>(digits.low);
    // Too many bits are flagged, not refused: $123456789 becomes $23456789 with the wide flag set.
    return Value{static_cast<int32_t>(negative ? 0u - low : low), true, true,
                 digits.beyond_64 || digits.low > UINT32_MAX};
}

// Takes letters of any kind along with digits, so a wrong digit stays in the number's text and is
// judged with it.
std::size_t alnum_run(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    return end - pos;
}

// Arithmetic goes through uint32_t and back because signed overflow is undefined in C++; results
// wrap modulo 2^32.
uint32_t bits(int32_t value) { return static_cast<uint32_t>(value); }
int32_t number(uint32_t value) { return static_cast<int32_t>(value); }

// Holds the state for one expression. Levels run from 0, ||, the loosest, to 5, the * / % group;
// level 6 stands for the prefix operators and terms. pos_ refers to the caller's variable, so
// progress shows there at once.
class Reader {
public:
    Reader(std::string_view line, std::size_t& pos, ExpressionScope& scope, bool eight_bits)
        : line_(line), pos_(pos), scope_(scope), eight_bits_(eight_bits) {}

    Value expression() { return binary(0); }

private:
    // Gives a zero character past the end, which matches no operator or term, so callers need no
    // bounds check.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < line_.size() ? line_[pos_ + ahead] : '\0'; }

    [[noreturn]] void fail(std::size_t offset, std::string text) const { throw LineError{offset, std::move(text)}; }

    // The operator at pos for the level, with its length, or 0.
    std::size_t operator_at(int level, char& op) const {
        const char a = peek(), b = peek(1);
        op = a;
        switch (level) {
        case 0: return a == '|' && b == '|' ? 2 : 0;
        case 1: return a == '&' && b == '&' ? 2 : 0;
        case 2:
            // A doubled & or | is left for the looser levels; taken singly here, a||b would break
            // into a| and a term starting with |. The ! is a second spelling of |.
            if ((a == '&' && b != '&') || (a == '|' && b != '|') || a == '^' || a == '!') return 1;
            return 0;
        case 3: return (a == '<' && b == '<') || (a == '>' && b == '>') ? 2 : 0;
        case 4: return a == '+' || a == '-' ? 1 : 0;
        default: return a == '*' || a == '/' || a == '%' ? 1 : 0;
        }
    }

    // Reads operands one level tighter and folds them from the left. In 2+3*4 the right side of +
    // comes back as 12, giving 14; 10-3-2 is taken as (10-3)-2, giving 5. Blanks are not skipped,
    // so one ends the expression.
    Value binary(int level) {
        if (level == 6) return unary();
        Value left = binary(level + 1);
        char op;
        while (std::size_t length = operator_at(level, op)) {
            const std::size_t at = pos_;
            pos_ += length;
            Value right = binary(level + 1);
            left = combine(left, right, level, op, at);
        }
        return left;
    }

    Value combine(Value left, Value right, int level, char op, std::size_t at) const {
        // The result is known or resolved only if both sides are, and wide if either is.
        Value result{0, left.known && right.known, left.resolved && right.resolved, left.wide || right.wide};
        const int32_t l = left.number, r = right.number;
        switch (level) {
        case 0: result.number = (l != 0 || r != 0); break;
        // Both sides have been evaluated by now, so nothing is short-circuited: 0&&1/0 still
        // reports the division.
        case 1: result.number = (l != 0 && r != 0); break;
        case 2: result.number = op == '&' ? (l & r) : op == '^' ? (l ^ r) : (l | r); break;
        case 3:
            // C++ leaves shifts by a negative count or by 32 and more undefined. They act here as
            // if all bits had moved out: 1<<40 is 0 and -8>>40 is -1.
            if (r < 0 || r > 31)
                result.number = op == '>' && l < 0 ? -1 : 0;
            else
                result.number = op == '<' ? number(bits(l) << r) : l >> r;
            break;
        case 4: result.number = op == '+' ? number(bits(l) + bits(r)) : number(bits(l) - bits(r)); break;
        default:
            if (op == '*') {
                result.number = number(bits(l) * bits(r));
            } else if (r == 0) {
                if (result.resolved) fail(at, "division by zero");
            } else {
                // Dividing in 64 bits covers -2147483648/-1, whose result does not fit in 32 bits
                // and wraps back to -2147483648. Division truncates toward zero: -7/2 is -3 and
                // -7%2 is -1.
                const int64_t wide = op == '/' ? int64_t{l} / r : int64_t{l} % r;
                result.number = number(static_cast<uint32_t>(wide));
            }
        }
        return result;
    }

    Value unary() {
        // Parentheses and repeated signs both come back through here, so this count bounds the
        // recursion. An error leaves it raised, which does not matter because the Reader ends with
        // the expression.
        if (++depth_ > MAX_NESTING) fail(pos_, "expression nested too deeply");
        Value value;
        const char ch = peek();
        if (ch == '-' || ch == '+' || ch == '~' || ch == '^') {
            ++pos_;
            value = unary();
            // Both ~ and ^ complement as prefixes, while ^ between operands is exclusive or. With
            // eight_bits the complement is cut to a byte: ~$0F is $F0, not -16.
            if (ch == '-')
                value.number = number(0u - bits(value.number));
            else if (ch != '+')
                value.number = eight_bits_ ? ~value.number & 0xFF : ~value.number;
        } else {
            value = term();
        }
        --depth_;
        return value;
    }

    Value term() {
        const std::size_t start = pos_;
        const char ch = peek();
        if (ch == '(') {
            ++pos_;
            Value value = binary(0);
            if (peek() != ')') fail(pos_, "missing )");
            ++pos_;
            return value;
        }
        // In the place of an operand, * is the current address, so **2 is that address times 2. A
        // dot counts as the address only when no name character follows; otherwise it starts a
        // name.
        if (ch == '*' || (ch == '.' && name_length(line_, pos_) == 1)) {
            ++pos_;
            return Value{scope_.location(), true, true};
        }
        if (ch == '<' || ch == '>') {
            // A doubled sign is a shift operator without a left operand; a single one refers to an
            // anonymous label.
            if (peek(1) == ch) fail(start, std::string(2, ch) + " is not a term");
            ++pos_;
            return scope_.anonymous_label(ch == '>', start);
        }
        if (ch == '\'') {
            ++pos_;
            // The closing quote is optional, so 'A and 'A' both give 65. Escapes are not decoded
            // here.
            const int32_t code = read_text_char(line_, pos_, false);
            if (peek() == '\'') ++pos_;
            return Value{code, true, true};
        }
        if (ch == '"') {
            ++pos_;
            // Two characters make one 16-bit number, the first in the high byte: "AB" is $4142.
            // Both must be present, the closing quote need not be.
            const int32_t high = read_text_char(line_, pos_, false);
            const int32_t low = read_text_char(line_, pos_, false);
            if (peek() == '"') ++pos_;
            return Value{high << 8 | low, true, true};
        }
        // Where names may start with $, hexadecimal digits still win: $FACE is a number and $FOO a
        // name. This test must come before the prefix is taken as a number's.
        if (ch == '$' && scope_.dollar_names() && !is_hex_run(pos_ + 1)) {
            const std::size_t length = name_length(line_, pos_, true);
            pos_ += length;
            return scope_.symbol_value(line_.substr(start, length), start);
        }
        // An @ starts a number only before digits alone; otherwise it starts a name.
        if (const int base = prefix_base(ch);
            base && (ch != '@' || (is_digit(peek(1)) && name_length(line_, pos_) == 1 + alnum_run(line_, pos_ + 1))))
            return prefixed_number(base);
        if (is_digit(ch)) {
            const std::size_t length = alnum_run(line_, pos_);
            const std::optional<DigitsValue> value = digit_first_number(line_.substr(pos_, length));
            if (!value) fail(start, "bad number");
            pos_ += length;
            return number_value(*value);
        }
        if (const std::size_t length = name_length(line_, pos_)) {
            pos_ += length;
            // The name ends before the brace, so the text through } is taken by hand and looked up
            // as one symbol, as ENDSTRUCT defines it. Without a brace, sizeof is an ordinary name.
            if (line_.substr(start, length) == "sizeof" && peek() == '{') {
                const std::size_t close = line_.find('}', pos_);
                if (close == std::string_view::npos) fail(pos_, "sizeof{ without }");
                pos_ = close + 1;
                return scope_.symbol_value(line_.substr(start, close + 1 - start), start);
            }
            return scope_.symbol_value(line_.substr(start, length), start);
        }
        fail(start, pos_ < line_.size() ? "expression expected" : "expression expected at the end of the line");
    }

    // Whether the name characters from pos are hexadecimal digits only, so
    // that a $ before them starts a number.
    bool is_hex_run(std::size_t pos) const {
        // A minus after the $ belongs to a negative number, so it settles the question at once.
        if (pos < line_.size() && line_[pos] == '-') return true;
        for (; pos < line_.size() && is_name_char(line_[pos]); ++pos)
            if (digit_value(line_[pos]) >= 16) return false;
        return true;
    }

    // A minus may follow the prefix: $-2 is -2.
    Value prefixed_number(int base) {
        // Steps over the prefix but keeps its offset, so that a bad number is reported from its
        // first character.
        const std::size_t start = pos_++;
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        const std::size_t length = alnum_run(line_, pos_);
        const std::optional<DigitsValue> value = digits_value(line_.substr(pos_, length), base);
        if (!value) fail(start, "bad number");
        pos_ += length;
        return number_value(*value, negative);
    }

    std::string_view line_;
    std::size_t& pos_;
    ExpressionScope& scope_;
    bool eight_bits_;
    int depth_ = 0;
};

}  // namespace

bool is_name_start(char ch) { return is_letter(ch) || ch == '_' || ch == '.' || ch == '@'; }

// Digits, $ and ? may continue a name, but is_name_start does not let them begin one.
bool is_name_char(char ch) {
    return is_letter(ch) || is_digit(ch) || ch == '_' || ch == '.' || ch == '$' || ch == '@' || ch == '?';
}

// Gives 0 when no name starts at pos, so the length doubles as the test. A leading $ counts only
// when dollar_first is set.
std::size_t name_length(std::string_view text, std::size_t pos, bool dollar_first) {
    if (pos >= text.size() || !(is_name_start(text[pos]) || (dollar_first && text[pos] == '$'))) return 0;
    std::size_t end = pos + 1;
    while (end < text.size() && is_name_char(text[end])) ++end;
    return end - pos;
}

// Stops without complaint at the first character it cannot use; the caller has to check for a
// comma or the end of the operand there.
Value read_expression(std::string_view line, std::size_t& pos, ExpressionScope& scope, bool eight_bits) {
    return Reader(line, pos, scope, eight_bits).expression();
}

// Takes one character, or one whole escape when c_escapes is set, and leaves pos after it.
uint8_t read_text_char(std::string_view line, std::size_t& pos, bool c_escapes) {
    if (pos >= line.size()) throw LineError{pos, "text ends at the end of the line"};
    const char ch = line[pos++];
    if (!c_escapes || ch != '\\') return static_cast<uint8_t>(ch);
    if (pos >= line.size()) throw LineError{pos, "escape at the end of the line"};
    const char code = line[pos++];
    switch (code) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'v': return 11;
    case 'e': return 27;
    // There are no octal escapes: \012 is a zero byte followed by the characters 1 and 2.
    case '0': return 0;
    case 'x': {
        int value = 0, digits = 0;
        // At most two digits are taken, so \x41B gives $41 and leaves the B as the next character.
        while (digits < 2 && pos < line.size() && digit_value(line[pos]) < 16)
            value = value * 16 + digit_value(line[pos++]), ++digits;
        if (digits == 0) throw LineError{pos, "\\x without hexadecimal digits"};
        return static_cast<uint8_t>(value);
    }
    // Any other character stands for itself, which is how a backslash or a delimiter gets into the
    // text.
    default: return static_cast<uint8_t>(code);
    }
}
