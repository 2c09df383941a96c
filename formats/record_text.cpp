/*
 * Splits record text into numbered lines and converts between bytes and pairs of hex digits.
 * Listing all lines and finding the first go through the same helper, so they agree on what is
 * blank and how lines are numbered.
 */
#include "formats/record_text.h"

#include <algorithm>

#include "formats/hex_digit.h"

namespace {

// Counting the carriage return as blank makes CR LF line ends read like plain LF.
bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// Takes the next line that is not blank off the front of text; false when
// none is left. number counts every line taken, blank ones included.
bool take_record_line(std::string_view& text, unsigned& number, RecordLine& taken) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a line feed this was the last line, and the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
        if (!line.empty()) {
            // The number includes skipped lines: a record after two blank lines is number 3, as an
            // editor would show it.
            taken = {number, line};
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<RecordLine> record_lines(std::string_view text) {
    std::vector<RecordLine> lines;
    unsigned number = 0;
    for (RecordLine line; take_record_line(text, number, line);) lines.push_back(line);
    return lines;
}

std::optional<RecordLine> first_record_line(std::string_view text) {
    unsigned number = 0;
    RecordLine line;
    if (!take_record_line(text, number, line)) return std::nullopt;
    return line;
}

std::size_t line_count(std::string_view text) {
    std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // A last line without a line feed counts too: "a\nb" and "a\nb\n" both have two lines.
    return !text.empty() && text.back() != '\n' ? count + 1 : count;
}

std::optional<std::vector<uint8_t>> decode_hex_pairs(std::string_view digits) {
    // Also keeps digits[k + 1] below within range. Empty input passes and gives no bytes, so a
    // caller must check the size.
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        int high = hex_digit_value(digits[k]);
        int low = hex_digit_value(digits[k + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The digits 3 and F give 3 << 4 | 15, which is $3F.
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

void append_hex_byte(std::string& text, uint8_t byte) {
    static const char digits[] = "0123456789ABCDEF";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

uint8_t byte_sum(const std::vector<uint8_t>& bytes) {
    unsigned sum = 0;
    for (uint8_t byte : bytes) sum += byte;
    // Keeps the sum modulo 256: $FF and $01 add up to 0.
    return static_cast<uint8_t>(sum);
}
