#pragma once
#include <string>
#include <string_view>
#include <vector>

// One word of a script line. A double-quoted text is one word whatever it
// holds, with its escapes already replaced by the bytes they stand for.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

// Splits a line into words at blanks; a # outside a quoted text starts a
// comment. Throws ScriptError for an unterminated text or a bad escape.
std::vector<ScriptWord> split_words(std::string_view line);
