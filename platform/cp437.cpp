/*
 * Shows code page 437 bytes as Unicode or ASCII cells, by a flag that stays false until
 * detect_unicode_screen reads the locale's codeset; setlocale must have run before that.
 */
#include "platform/cp437.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace {

bool unicode = false;

}  // namespace

bool unicode_screen() { return unicode; }

void detect_unicode_screen() {
    const char* codeset = nl_langinfo(CODESET);
    unicode = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

void add_cp437(WINDOW* window, uint8_t byte) {
    attr_t attrs;
    short pair;
    wattr_get(window, &attrs, &pair, nullptr);
    if (!unicode) {
        waddch(window, static_cast<chtype>(byte >= 32 && byte < 127 ? byte : '?') | attrs);
        return;
    }
    // setcchar takes a null-terminated string, hence the second element.
    wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(byte)), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attrs, pair, nullptr);
    wadd_wch(window, &cell);
}
