/*
 * Checks split_words, which cuts one script line into words, against a table of good lines, a
 * table of malformed ones and one line that mixes both kinds of word. The good table compares just
 * the text of each word, so the quoted flag has a test of its own. The malformed lines must throw
 * a ScriptError with exactly the message in the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/script_error.h"
#include "batch/script_words.h"

namespace {

struct WordsCase {
    const char* name;
    const char* line;
    // Empty when the line yields no word. An empty text still counts as one, so that row expects
    // two words, the second of them "".
    std::vector<std::string> words;
};

const WordsCase words_cases[] = {
    {"blank line", "   \t ", {}},
    {"comment only", "# load it all", {}},
    {"words at blanks and tabs", "poke  1000\t86 1E", {"poke", "1000", "86", "1E"}},
    {"comment after words", "break $1019 # the loop", {"break", "$1019"}},
    {"comment right after a word", "regs#now", {"regs"}},
    {"carriage return of a CR LF script", "regs\r", {"regs"}},
    {"text keeps its blanks and #", "keys \"a b # c\"", {"keys", "a b # c"}},
    {"escapes", R"(keys "\r\n\e\\\"\x41\x7f")", {"keys", "\r\n\x1B\\\"A\x7F"}},
    {"empty text", "keys \"\"", {"keys", ""}},
    {"text then comment", "keys \"x\"# done", {"keys", "x"}},
};

TEST(BatchScriptWords, SplitsLinesIntoWords) {
    for (const WordsCase& c : words_cases) {
        std::vector<std::string> words;
        for (const ScriptWord& word : split_words(c.line)) words.push_back(word.text);
        EXPECT_EQ(words, c.words) << c.name;
    }
}

TEST(BatchScriptWords, MarksQuotedTexts) {
    std::vector<ScriptWord> words = split_words("expect screen 9 \"9\"");
    // ASSERT rather than EXPECT, because the lines below index up to words[3]. Both 9s carry the
    // same text, and the quoted flag alone tells them apart.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_FALSE(words[2].quoted);
    EXPECT_TRUE(words[3].quoted);
}

struct BadWordsCase {
    const char* name;
    const char* line;
    const char* message;
};

const BadWordsCase bad_words_cases[] = {
    {"unterminated text", "keys \"abc", "unterminated text"},
    {"backslash at the end", "keys \"abc\\", "unterminated text"},
    {"unknown escape", "keys \"\\q\"", "unknown escape \\q"},
    {"short \\x", "keys \"\\x4\"", "\\x needs two hexadecimal digits"},
    {"bad \\x digit", "keys \"\\xg0\"", "\\x needs two hexadecimal digits"},
    {"text glued to a word", "keys ab\"c\"", "a text must start a word"},
    {"word glued to a text", "keys \"c\"ab", "a blank must follow a text"},
};

TEST(BatchScriptWords, RefusesMalformedTexts) {
    for (const BadWordsCase& c : bad_words_cases) {
        try {
            split_words(c.line);
            // Reached when split_words returns normally. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.message, c.message) << c.name;
        }
    }
}

}  // namespace
