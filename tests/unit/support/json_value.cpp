/*
 * Parses JSON text into a JsonValue tree by recursive descent. The document step asks for one
 * value, and arrays and objects ask for their items, names and member values through the same
 * function, so nesting follows the call stack. All steps share one position in the text, which
 * only moves forward, and a fault throws with the offset reached.
 */
#include "support/json_value.h"

#include <stdexcept>

namespace {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue value = next_value();
        skip_blanks();
        if (pos_ != text_.size()) fail("text after the document");
        return value;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("JSON: ") + what + " at offset " + std::to_string(pos_));
    }

    void skip_blanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    // Skips blanks even when the character does not match, so after a failed take the position
    // stands on the next visible character or at the end. The bare word branch of next_value
    // relies on this.
    bool take(char ch) {
        skip_blanks();
        if (pos_ < text_.size() && text_[pos_] == ch) {
            ++pos_;
            return true;
        }
        return false;
    }

    JsonValue next_value() {
        JsonValue value;
        if (take('[')) {
            value.kind = JsonValue::Kind::array;
            // The empty array is settled before the loop because a value must follow each comma:
            // "[1,]" fails with "a value expected".
            if (take(']')) return value;
            do value.items.push_back(next_value());
            while (take(','));
            if (!take(']')) fail("] expected");
        } else if (take('{')) {
            value.kind = JsonValue::Kind::object;
            if (take('}')) return value;
            do {
                std::string name = next_value().text;
                if (!take(':')) fail(": expected");
                // A repeated name keeps its last value.
                value.members[name] = next_value();
            } while (take(','));
            if (!take('}')) fail("} expected");
        } else if (take('"')) {
            value.text = string_body();
        } else {
            // A bare word runs to a comma, closing bracket or blank and stays of kind text, so 12
            // and "12" give equal values.
            while (pos_ < text_.size() && std::string_view(",]} \n\r\t").find(text_[pos_]) == std::string_view::npos)
                value.text += text_[pos_++];
            if (value.text.empty()) fail("a value expected");
        }
        return value;
    }

    // After the opening quote; escapes of code points above $7F are not
    // needed by the fixtures.
    std::string string_body() {
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) fail("unterminated string");
            const char ch = text_[pos_++];
            if (ch == '"') return out;
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (pos_ >= text_.size()) fail("unterminated escape");
            const char code = text_[pos_++];
            switch (code) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (pos_ + 4 > text_.size()) fail("short \\u escape");
                const unsigned long code_point = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
                if (code_point > 0x7F) fail("\\u escape above $7F");
                out += static_cast<char>(code_point);
                pos_ += 4;
                break;
            }
            // Quote, backslash and slash stand for themselves.
            default: out += code;
            }
        }
    }

    // A view, not a copy: the caller's text must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

JsonValue parse_json(std::string_view text) { return JsonReader(text).document(); }
