#pragma once
#include <string>

#include "platform/curses.h"
#include "platform/terminal.h"

// The text of one input field and what each key does to it. A printable
// one-cell character is added while its multibyte form (UTF-8 in a UTF-8
// locale) fits the buffer, whose capacity includes the terminator; Backspace
// (DEL, Ctrl-H or the decoded key) erases the last character and Ctrl-U the
// whole text; Enter ends the entry. Any other key, Esc and every decoded key
// among them, is refused and never becomes text.
class LineText {
public:
    enum class Outcome { changed, refused, ended };

    explicit LineText(int capacity) : capacity_(capacity) {}

    Outcome apply(TypedKey key);

    const std::wstring& characters() const { return characters_; }
    // The text in the locale's multibyte form, without a terminator.
    const std::string& bytes() const { return bytes_; }

private:
    Outcome add(wchar_t character);
    Outcome erase_last();
    Outcome erase_all();

    int capacity_;
    std::wstring characters_;
    std::string bytes_;
};

// Reads one field of the window into buffer (capacity bytes, terminator
// included). The text is echoed in the window's current attribute from row,
// column towards the right frame; a text longer than that space shows its
// last characters, so the echo never leaves the box. A refused key rings the
// bell. Keys are read one at a time, so cbreak is on afterwards; the caller's
// echo mode is neither used nor changed.
void edit_line(WINDOW* window, int row, int column, char* buffer, int capacity);
