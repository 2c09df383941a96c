/*
 * Feeds prepared terminal input to decode_key and compares the keys it makes with the expected
 * ones. Typed holds the input: its keys method takes the first input of a key, and decode_key
 * draws the rest from the same object and may hand back what belongs to the next key. What a high
 * byte means depends on LC_CTYPE, so check sets the locale around a whole table and puts the old
 * one back afterwards.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Input as the terminal sent it, all of it already waiting: a pause is the
// end of the input.
class Typed : public KeyInput {
public:
    // Reversed, so that reading and giving back both work at the vector's end: 27, 'x' is held as
    // 'x', 27.
    explicit Typed(std::vector<int> inputs) : inputs_(inputs.rbegin(), inputs.rend()) {}

    // The argument is ignored and ERR comes back at once when nothing is left, so no test really
    // waits.
    int next(int) override {
        if (inputs_.empty()) return ERR;
        int input = inputs_.back();
        inputs_.pop_back();
        return input;
    }
    // The input given back last is read first, so several must be given back in the reverse of
    // their reading order.
    void give_back(int input) override { inputs_.push_back(input); }

    // Every key the input makes, in order.
    std::vector<TypedKey> keys() {
        std::vector<TypedKey> keys;
        // This ends only if decode_key uses up at least the input it was started with.
        for (int first = next(0); first != ERR; first = next(0)) keys.push_back(decode_key(first, *this));
        return keys;
    }

private:
    std::vector<int> inputs_;  // the next one last
};

std::vector<int> bytes(const std::string& text) {
    std::vector<int> inputs;
    // Where char is signed, a plain conversion would turn 0xFF into -1, which is ERR and would
    // look like the end of the input.
    for (char byte : text) inputs.push_back(static_cast<unsigned char>(byte));
    return inputs;
}
// Joins curses key codes, which do not fit in a byte, to input written as a string.
std::vector<int> operator+(std::vector<int> inputs, const std::vector<int>& more) {
    inputs.insert(inputs.end(), more.begin(), more.end());
    return inputs;
}

TypedKey character(int code) { return {false, code}; }
TypedKey decoded(int code) { return {true, code}; }

std::string described(const std::vector<TypedKey>& keys) {
    std::string text;
    // The kind is part of the text, so character 8 and key 8 compare as different.
    for (TypedKey key : keys) text += (key.decoded ? " key " : " char ") + std::to_string(key.code);
    return text;
}

struct Case {
    const char* what;
    std::vector<int> input;
    std::vector<TypedKey> keys;
};

class Locale {
public:
    // A null name only asks for the current locale. The answer is copied at once because a later
    // setlocale may overwrite the string it points to.
    explicit Locale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
        ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~Locale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_;
};

void check(const char* locale, const std::vector<Case>& cases) {
    Locale chosen(locale);
    // A failed assertion leaves check only, and the destructor of chosen still runs.
    ASSERT_TRUE(chosen.ok()) << locale;
    for (const Case& c : cases) {
        std::vector<TypedKey> keys = Typed(c.input).keys();
        EXPECT_EQ(described(keys), described(c.keys)) << locale << ": " << c.what;
    }
}

const TypedKey unnamed = decoded(UNNAMED_KEY);
const TypedKey invalid = decoded(INVALID_BYTE_KEY);

TEST(KeyDecoder, ControlSequencesAreOneKeyEach) {
    // The characters after a sequence show where it ended: none may be swallowed and none of the
    // sequence may leak out as text. An input that cannot continue a sequence ends it and is then
    // read as a key of its own, as '\r' is after Esc [ 1.
    check("C.UTF-8", {
        {"Ctrl-Left (CSI with parameters)", bytes("\033[1;5Dx"), {unnamed, character('x')}},
        {"F5 as a VT220 sends it", bytes("\033[15~1"), {unnamed, character('1')}},
        {"Shift-Tab", bytes("\033[Z"), {unnamed}},
        {"an SS3 key", bytes("\033OPq"), {unnamed, character('q')}},
        {"a made-up CSI with intermediates", bytes("\033[?7 $p!"), {unnamed, character('!')}},
        {"a sequence cut short", bytes("\033[12"), {unnamed}},
        {"a sequence broken by a control byte", bytes("\033[1\r"), {unnamed, character('\r')}},
        {"a sequence broken by a decoded key", bytes("\033[1") + std::vector<int>{KEY_LEFT}, {unnamed, decoded(KEY_LEFT)}},
        {"a lone Esc", bytes("\033"), {character(27)}},
        {"Esc and a letter", bytes("\033x"), {character(27), character('x')}},
        {"Esc twice", bytes("\033\033"), {character(27), character(27)}},
        {"Esc and a decoded key", std::vector<int>{27, KEY_LEFT}, {character(27), decoded(KEY_LEFT)}},
        {"a key curses decodes", std::vector<int>{KEY_F(5)}, {decoded(KEY_F(5))}},
    });
}

TEST(KeyDecoder, ControlBytes) {
    // NUL is given as a vector because a string literal holding it would reach bytes as an empty
    // string.
    check("C.UTF-8", {
        {"Ctrl-C", bytes("\003"), {decoded(CONTROL_C_KEY)}},
        {"DEL is Backspace", bytes("\177"), {decoded(KEY_BACKSPACE)}},
        {"Ctrl-H stays a character", bytes("\b"), {character(8)}},
        {"Ctrl-S, Ctrl-Q, Ctrl-V", bytes("\023\021\026"), {character(19), character(17), character(22)}},
        {"NUL", std::vector<int>{0}, {character(0)}},
    });
}

TEST(KeyDecoder, EveryByteIsAKeyInUtf8) {
    // A broken character costs only its lead byte, and the next byte is read afresh. So 0xE2, 0x99
    // makes two invalid keys: the lead lacks its third byte, then 0x99 is a stray continuation.
    check("C.UTF-8", {
        {"heart", bytes("\u2665"), {character(0x2665)}},
        {"e acute then a letter", bytes("\u00e9a"), {character(0xE9), character('a')}},
        {"a stray continuation byte then a letter", std::vector<int>{0x80, 'a'}, {invalid, character('a')}},
        {"a byte never in UTF-8 then a letter", std::vector<int>{0xFF, 'a'}, {invalid, character('a')}},
        {"a lead byte then a letter", std::vector<int>{0xC3, 'a'}, {invalid, character('a')}},
        {"a lead byte cut short", std::vector<int>{0xE2, 0x99}, {invalid, invalid}},
        {"a lead byte before a character", bytes("\xE2\u2665"), {invalid, character(0x2665)}},
        {"a lead byte before Esc", std::vector<int>{0xC3, 27}, {invalid, character(27)}},
    });
}

TEST(KeyDecoder, EveryByteIsAKeyInTheCLocale) {
    // The bytes 0xC3, 0xA9 are one character in UTF-8 but two invalid keys here.
    check("C", {
        {"a letter", bytes("a"), {character('a')}},
        {"a high byte then a letter", std::vector<int>{0xE9, 'a'}, {invalid, character('a')}},
        {"e acute in UTF-8 then a letter", bytes("\u00e9a"), {invalid, invalid, character('a')}},
    });
}

}  // namespace
