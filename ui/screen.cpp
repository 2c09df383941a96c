/*
 * Lays out the permanent windows, and repaints, blanks and frames windows through curses. The work
 * window shares its rows with the console's display area, so a flag records which is on top and
 * repaint_work_area turns it into a painting order. The window pointers start null, so
 * create_permanent_windows has to run before the work area is repainted.
 */
#include "ui/screen.h"

#include <initializer_list>

#include "platform/console.h"
#include "platform/cp437.h"

WINDOW* menu_bar_window = nullptr;
WINDOW* work_window = nullptr;
WINDOW* status_window = nullptr;

void create_permanent_windows() {
    // The pointers are null on the first call. On a later one delwin frees the windows, so a copy
    // of an old pointer must not be used afterwards.
    for (WINDOW* old : {menu_bar_window, work_window, status_window})
        if (old) delwin(old);
    menu_bar_window = newwin(3, 80, 0, 0);
    work_window = newwin(18, 80, 3, 0);
    wattrset(work_window, normal_attr);
    erase_window(work_window);
    status_window = newwin(2, 80, 22, 0);
    wattrset(status_window, highlight_attr);
    erase_window(status_window);
}

namespace {

bool display_area_on_top = false;

void touch_work_window() {
    // touchwin marks every line as changed; without it wnoutrefresh would skip lines whose text is
    // the same but which a dialog has covered.
    touchwin(work_window);
    wnoutrefresh(work_window);
}

}  // namespace

void raise_display_area() { display_area_on_top = true; }
void raise_work_window() { display_area_on_top = false; }

void repaint_work_area() {
    if (display_area_on_top) {
        touch_work_window();
        console_touch();
    } else {
        console_touch();
        touch_work_window();
    }
    doupdate();
}

void erase_window(WINDOW* window) {
    attr_t attrs;
    short pair;
    wattr_get(window, &attrs, &pair, nullptr);
    wbkgdset(window, ' ' | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
    werase(window);
    wbkgdset(window, ' ');
    // wbkgdset also takes the old background's attributes out of the window's.
    wattr_set(window, attrs, pair, nullptr);
}

namespace {

// wborder's order: left, right, top, bottom, top-left, top-right,
// bottom-left, bottom-right, as code page 437 codes.
constexpr unsigned char standard_codes[8] = {179, 179, 205, 205, 213, 184, 212, 190};
constexpr unsigned char single_codes[8] = {179, 179, 196, 196, 218, 191, 192, 217};

void draw_unicode_frame(WINDOW* window, const unsigned char* codes, attr_t attrs, short pair) {
    cchar_t cells[8];
    for (int i = 0; i < 8; ++i) {
        // setcchar takes a null-terminated wide string, hence the second element.
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(codes[i])), L'\0'};
        setcchar(&cells[i], text, attrs, pair, nullptr);
    }
    wborder_set(window, &cells[0], &cells[1], &cells[2], &cells[3], &cells[4], &cells[5], &cells[6],
                &cells[7]);
}

}  // namespace

void draw_frame(WINDOW* window, Frame frame) {
    attr_t attrs;
    short pair;
    wattr_get(window, &attrs, &pair, nullptr);
    if (unicode_screen()) {
        draw_unicode_frame(window, frame == Frame::standard ? standard_codes : single_codes, attrs, pair);
        return;
    }
    // wattr_get reports the colour pair separately, while wborder expects it merged into each
    // character. The ACS line characters are single lines, so both Frame values look the same
    // here.
    chtype a = attrs | static_cast<chtype>(COLOR_PAIR(pair));
    wborder(window, ACS_VLINE | a, ACS_VLINE | a, ACS_HLINE | a, ACS_HLINE | a, ACS_ULCORNER | a,
            ACS_URCORNER | a, ACS_LLCORNER | a, ACS_LRCORNER | a);
}
