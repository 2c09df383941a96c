#include "ui/line_editor.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "platform/console.h"

namespace {

constexpr int control_h = 8;
constexpr int control_u = 21;
constexpr int del = 127;

bool is_backspace(TypedKey key) {
    return is_character(key, del) || is_character(key, control_h) || is_decoded(key, KEY_BACKSPACE);
}

// Shows the text's tail in the field and blanks the cells that an earlier,
// longer text of this entry covered. What the field showed before the first
// key stays where no text has been drawn yet.
class FieldEcho {
public:
    FieldEcho(WINDOW* window, int row, int column)
        : window_(window), row_(row), column_(column), space_(std::max(0, getmaxx(window) - 1 - column)) {}

    void show(const std::wstring& text) {
        int shown = std::min(static_cast<int>(text.size()), space_);
        wmove(window_, row_, column_);
        waddnwstr(window_, text.data() + text.size() - shown, shown);
        for (int cell = shown; cell < drawn_; ++cell) waddch(window_, ' ');
        drawn_ = std::max(drawn_, shown);
        wmove(window_, row_, column_ + shown);
        wrefresh(window_);
    }

private:
    WINDOW* window_;
    int row_;
    int column_;
    int space_;  // cells from the field's column to the right frame
    int drawn_ = 0;
};

}  // namespace

LineText::Outcome LineText::apply(TypedKey key) {
    if (is_enter(key)) return Outcome::ended;
    if (is_backspace(key)) return erase_last();
    if (is_character(key, control_u)) return erase_all();
    if (key.decoded) return Outcome::refused;
    return add(static_cast<wchar_t>(key.code));
}

LineText::Outcome LineText::add(wchar_t character) {
    // One cell per character keeps the echo's arithmetic exact; a wide or
    // combining character, or one the locale cannot encode, is refused.
    if (!std::iswprint(static_cast<wint_t>(character)) || wcwidth(character) != 1) return Outcome::refused;
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    std::size_t length = std::wcrtomb(encoded, character, &state);
    if (length == static_cast<std::size_t>(-1)) return Outcome::refused;
    if (bytes_.size() + length > static_cast<std::size_t>(capacity_ - 1)) return Outcome::refused;
    characters_ += character;
    bytes_.append(encoded, length);
    return Outcome::changed;
}

LineText::Outcome LineText::erase_last() {
    if (characters_.empty()) return Outcome::refused;
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    bytes_.resize(bytes_.size() - std::wcrtomb(encoded, characters_.back(), &state));
    characters_.pop_back();
    return Outcome::changed;
}

LineText::Outcome LineText::erase_all() {
    if (characters_.empty()) return Outcome::refused;
    characters_.clear();
    bytes_.clear();
    return Outcome::changed;
}

void edit_line(WINDOW* window, int row, int column, char* buffer, int capacity) {
    // Keys come through a pad of their own: curses neither echoes into a pad
    // nor refreshes it, so the echo is drawn here alone. Its keypad decoding
    // also keeps the terminal sending the keypad forms of the keys after the
    // field, for whatever reads next.
    WINDOW* keys = newpad(1, 1);
    decode_keys(keys);
    cbreak();
    LineText text(capacity);
    FieldEcho echo(window, row, column);
    for (;;) {
        LineText::Outcome outcome = text.apply(window_key(keys));
        if (outcome == LineText::Outcome::ended) break;
        if (outcome == LineText::Outcome::refused)
            bell();
        else
            echo.show(text.characters());
    }
    delwin(keys);
    std::memcpy(buffer, text.bytes().c_str(), text.bytes().size() + 1);
}
