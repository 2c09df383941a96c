#pragma once
#include <string>
#include <string_view>
#include <vector>

// One word of a script line. A double-quoted text is one word whatever it
// holds, with its escapes already replaced by the bytes they stand for;
// escaped marks, byte for byte, those that came from an escape, so that a
// \xHH byte is never read as part of a character written in the text.
struct ScriptWord {
    std::string text;
    bool quoted = false;
    std::vector<bool> escaped;  // as long as text in a quoted word, empty otherwise
};

// Splits a line into words at blanks; a # outside a quoted text starts a
// comment. Throws ScriptError for an unterminated text or a bad escape.
std::vector<ScriptWord> split_words(std::string_view line);
