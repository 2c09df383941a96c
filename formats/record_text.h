#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text side shared by the record formats: lines, hex pairs, checksums.

// A line of a record file, without its line end and trailing blanks, and its
// 1-based number in the file, blank lines counted.
struct RecordLine {
    unsigned number;
    std::string_view text;
};

// The file's lines that are not blank, so that LF and CR LF ends, trailing
// blanks and blank lines all read alike.
std::vector<RecordLine> record_lines(std::string_view text);

// The first of those lines, if there is one.
std::optional<RecordLine> first_record_line(std::string_view text);

// How many lines the text holds, a last line without a line end included.
std::size_t line_count(std::string_view text);

// The bytes of an even run of hex digits in either case; nothing when a
// character is not a digit or one is left over.
std::optional<std::vector<uint8_t>> decode_hex_pairs(std::string_view digits);

// Appends the byte as two upper-case hex digits.
void append_hex_byte(std::string& text, uint8_t byte);

// The low byte of the sum of the bytes.
uint8_t byte_sum(const std::vector<uint8_t>& bytes);
