/*
 * Feeds sequences of keys to LineText and checks the text that remains, the number of refused keys
 * and how an entry ends. Most tests are tables of cases run through one checker, with keys built
 * as plain characters or as decoded curses keys. No window is needed, since LineText only holds
 * the text. What counts as printable depends on the process locale, so the UTF-8 test switches it
 * and must put it back.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// The flag keeps two number ranges apart: the same code means one thing as a character and another
// as a decoded key.
TypedKey character(int code) { return {false, code}; }
TypedKey decoded(int code) { return {true, code}; }

std::vector<TypedKey> typed(const char* text) {
    std::vector<TypedKey> keys;
    // Without the cast, a byte above 127 could become a negative code where char is signed.
    for (const char* p = text; *p; ++p) keys.push_back(character(static_cast<unsigned char>(*p)));
    return keys;
}

std::vector<TypedKey> operator+(std::vector<TypedKey> keys, const std::vector<TypedKey>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

struct Case {
    const char* what;
    int capacity;
    std::vector<TypedKey> keys;
    std::string text;
    int refused;
};

// Applies the keys and checks the text and the number of refusals.
void check(const Case& c) {
    LineText text(c.capacity);
    int refused = 0;
    for (TypedKey key : c.keys) {
        LineText::Outcome outcome = text.apply(key);
        // The tables hold no Enter, so an ended outcome is an error. The ASSERT leaves only this
        // function, and the caller goes on to its next case.
        ASSERT_NE(outcome, LineText::Outcome::ended) << c.what;
        if (outcome == LineText::Outcome::refused) ++refused;
    }
    EXPECT_EQ(text.bytes(), c.text) << c.what;
    EXPECT_EQ(refused, c.refused) << c.what;
}

}  // namespace

TEST(LineText, KeysThatAreNotTextChangeNothing) {
    const int not_text[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_PPAGE, KEY_NPAGE, KEY_HOME, KEY_END,
                            KEY_DC, KEY_IC, KEY_F(1), KEY_F(5), KEY_BTAB};
    for (int key : not_text) {
        LineText text(16);
        // The key sits between two pieces of text, so erasing, inserting or clearing would each
        // show in the result.
        for (TypedKey k : typed("12") + std::vector<TypedKey>{decoded(key)} + typed("34")) text.apply(k);
        EXPECT_EQ(text.bytes(), "1234") << "decoded key " << key;
    }
    // Codes 8, 10, 13 and 21 are left out because they erase or end the entry.
    for (int code : {27, 1, 3, 9, 28, 31}) {
        LineText text(16);
        for (TypedKey k : typed("12") + std::vector<TypedKey>{character(code)} + typed("34")) text.apply(k);
        EXPECT_EQ(text.bytes(), "1234") << "control character " << code;
    }
}

TEST(LineText, EditingKeysAndCapacity) {
    const TypedKey del = character(127), control_h = character(8), backspace = decoded(KEY_BACKSPACE),
                   control_u = character(21);
    // Capacity includes the terminator, so 4 leaves room for three bytes: the 4 of 1234 is
    // refused. After 123 and DEL, the 4 fits again and the 5 does not, giving 124 and one refusal.
    // On an empty entry DEL and Ctrl-U are refused separately, hence 2.
    const Case cases[] = {
        {"DEL erases the last character", 16, typed("129") + std::vector{del} + typed("34"), "1234", 0},
        {"Ctrl-H erases the last character", 16, typed("125") + std::vector{control_h} + typed("34"), "1234", 0},
        {"the decoded Backspace erases too", 16, typed("12x") + std::vector{backspace} + typed("34"), "1234", 0},
        {"Ctrl-U erases the whole entry", 16, typed("ffff") + std::vector{control_u} + typed("1234"), "1234", 0},
        {"erasing an empty entry is refused", 16, std::vector{del, control_u} + typed("7"), "7", 2},
        {"capacity less one characters", 4, typed("1234"), "123", 1},
        {"room again after an erase", 4, typed("123") + std::vector{del} + typed("45"), "124", 1},
        {"a blank is text", 8, typed("FF 08"), "FF 08", 0},
        {"a byte above ASCII is not a character in the C locale", 8, std::vector{character(0xE9)}, "", 1},
    };
    for (const Case& c : cases) check(c);
}

TEST(LineText, EnterEndsInAnyForm) {
    for (TypedKey enter : {character(10), character(13), decoded(KEY_ENTER)}) {
        LineText text(8);
        text.apply(character('5'));
        EXPECT_EQ(text.apply(enter), LineText::Outcome::ended) << enter.code;
        EXPECT_EQ(text.bytes(), "5");
    }
}

// In a UTF-8 locale a one-cell character is kept as its UTF-8 bytes, which
// count against the capacity; a wide or combining one is refused.
TEST(LineText, Utf8CharactersCountTheirBytes) {
    // The name is copied because the next setlocale call may overwrite the string returned.
    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    // A failed call leaves the locale as it was, so returning here needs no restoring.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const TypedKey e_acute = character(0xE9), wide = character(0x4E2D), combining = character(0x0301);
    // With capacity 4, ab leaves one byte free: é needs two and is refused, but c still fits.
    const Case cases[] = {
        {"é is two bytes", 8, typed("caf") + std::vector{e_acute}, "caf\xC3\xA9", 0},
        {"Backspace takes both bytes", 8, typed("a") + std::vector{e_acute, character(127)}, "a", 0},
        {"é refused when one byte is left", 4, typed("ab") + std::vector{e_acute} + typed("c"), "abc", 1},
        {"wide and combining characters refused", 8, std::vector{wide, combining} + typed("x"), "x", 2},
    };
    for (const Case& c : cases) check(c);
    std::setlocale(LC_CTYPE, saved.c_str());
}
