/*
 * Cuts a script line into words with one position that moves from left to right. split_words()
 * hands a word that opens with a quote to read_text(), which calls read_escape() after each
 * backslash; both take the position by reference and leave it just past what they read. Bad input
 * throws ScriptError, so the caller never gets part of a list.
 */
#include "batch/script_words.h"

#include "batch/script_error.h"

namespace {

// The carriage return counts as a blank, so a line ending in CR LF leaves no stray byte in its
// last word.
bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Reads the escape after a backslash at line[at] and returns the byte it
// stands for, with at moved past it.
char read_escape(std::string_view line, std::size_t& at) {
    if (at >= line.size()) throw ScriptError{"unterminated text"};
    char ch = line[at++];
    switch (ch) {
    case 'r': return '\r';
    case 'n': return '\n';
    case 'e': return '\x1B';
    case '\\': return '\\';
    case '"': return '"';
    case 'x': {
        // A digit beyond the end of the line becomes -1 like a wrong one, so a cut-off \x4 throws
        // instead of reading past the view.
        int high = at < line.size() ? hex_value(line[at]) : -1;
        int low = at + 1 < line.size() ? hex_value(line[at + 1]) : -1;
        if (high < 0 || low < 0) throw ScriptError{"\\x needs two hexadecimal digits"};
        at += 2;
        // For \x41 this is 4 << 4 | 1 = 0x41.
        return static_cast<char>(high << 4 | low);
    }
    default: throw ScriptError{std::string("unknown escape \\") + ch};
    }
}

ScriptWord read_text(std::string_view line, std::size_t& at) {
    ScriptWord word{"", true, {}};
    ++at;  // the opening quote
    for (;;) {
        if (at >= line.size()) throw ScriptError{"unterminated text"};
        char ch = line[at++];
        if (ch == '"') break;
        const bool escape = ch == '\\';
        word.text += escape ? read_escape(line, at) : ch;
        word.escaped.push_back(escape);
    }
    // Refuses "ab"cd, which would otherwise fall apart into two words.
    if (at < line.size() && !is_blank(line[at]) && line[at] != '#')
        throw ScriptError{"a blank must follow a text"};
    return word;
}

}  // namespace

std::vector<ScriptWord> split_words(std::string_view line) {
    std::vector<ScriptWord> words;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at >= line.size() || line[at] == '#') return words;
        if (line[at] == '"') {
            words.push_back(read_text(line, at));
            continue;
        }
        std::size_t start = at;
        while (at < line.size() && !is_blank(line[at]) && line[at] != '#' && line[at] != '"') ++at;
        // The scan stops at a quote inside a bare word, so ab"cd" ends here.
        if (at < line.size() && line[at] == '"') throw ScriptError{"a text must start a word"};
        words.push_back({std::string(line.substr(start, at - start)), false, {}});
    }
}
