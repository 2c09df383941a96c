/*
 * Turns the text of an address field into a 16-bit address or into none, and shows the refusal.
 * Whether monitor_symbols is empty decides both the field's capacity and how strictly the text is
 * read. With labels, the trimmed text is tried as a whole first and as a label with an offset
 * last.
 */
#include "ui/address_field.h"

#include <string_view>

#include "session/symbol_table.h"
#include "ui/dialog.h"
#include "ui/parse_address.h"
#include "ui/parse_hex.h"

namespace {

// Room for a long label and an offset, less than a screen line.
constexpr int label_capacity = 80;
constexpr int refusal_ms = 2000;

// Strips spaces only; the result points into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Digits with $ and blanks, as parse_hex reads them without skipping more.
bool is_hexadecimal(std::string_view text) {
    // At least one digit is required, so "$" alone does not pass.
    bool digit = false;
    for (char ch : text) {
        if (hex_digit_value(ch) >= 0)
            digit = true;
        else if (ch != '$' && ch != ' ')
            return false;
    }
    return digit;
}

std::optional<uint16_t> label_with_offset(std::string_view text) {
    const std::size_t sign = text.find_last_of("+-");
    if (sign == std::string_view::npos) return std::nullopt;
    const std::optional<uint16_t> label = monitor_symbols.value_of(trimmed(text.substr(0, sign)));
    const std::string_view offset = trimmed(text.substr(sign + 1));
    // The offset is checked first because parse_hex skips other characters and would accept
    // "start+x" as an offset of 0.
    if (!label || !is_hexadecimal(offset)) return std::nullopt;
    const uint16_t amount = parse_hex(std::string(offset).c_str());
    // The sum is formed as int and cut to 16 bits, so 0x1000 - 1 gives 0x0FFF and sums past 0xFFFF
    // wrap.
    return static_cast<uint16_t>(text[sign] == '+' ? *label + amount : *label - amount);
}

}  // namespace

int address_capacity(int capacity) { return monitor_symbols.empty() ? capacity : label_capacity; }

std::optional<uint16_t> typed_address(const std::string& text) {
    if (monitor_symbols.empty()) return parse_hex(text.c_str());
    const std::string_view word = trimmed(text);
    // Blank text passes too and reads as 0x0000.
    if (word.empty() || monitor_symbols.value_of(word) || is_hexadecimal(word)) return parse_address(std::string(word));
    return label_with_offset(word);
}

void refuse_address(WINDOW* box, int row) {
    const int width = getmaxx(box) - 2;
    std::string text = "Unknown label !!";
    if (static_cast<int>(text.size()) > width) text = "Unknown label";
    // In a width of 20 the 16 characters get 2 blanks on the left, and the resize adds 2 on the
    // right.
    const std::size_t left = width > static_cast<int>(text.size()) ? (width - text.size()) / 2 : 0;
    text.insert(0, left, ' ');
    text.resize(static_cast<std::size_t>(width), ' ');
    show_message(box, row, 1, text.c_str(), refusal_ms);
}
