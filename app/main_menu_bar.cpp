/*
 * Draws the row of main menu entries and moves a highlight along it until one is chosen.
 * main_menu_bar redraws the entries before each key, and draw_entries shows whichever one
 * menu_bar_selection points at. Because that index outlives the call, the next call starts on the
 * entry last highlighted.
 */
#include "app/main_menu_bar.h"

#include <cstring>

#include "ui/screen.h"
#include "platform/console.h"
#include "platform/terminal.h"

int menu_bar_selection = 0;

namespace {

struct MenuBarEntry {
    const char* text;
    int column;
    char hot_key;  // upper case; the lower-case letter works too
};

// The order must match MainMenuEntry, since an index into this table is cast to that type.
constexpr MenuBarEntry main_menu_entries[] = {
    {"File", 1, 'F'},        {"Run", 12, 'R'}, {"Monitor", 23, 'M'},
    {"Breakpoint", 38, 'B'}, {"Dos", 57, 'D'}, {"Quit", 67, 'Q'},
};
constexpr int entry_count = 6;
constexpr int quit_entry = static_cast<int>(MainMenuEntry::quit);

int entry_at(int column) {
    for (int i = 0; i < entry_count; ++i)
        if (main_menu_entries[i].column == column) return i;
    return -1;
}

void draw_entries() {
    wmove(menu_bar_window, 1, 1);
    // Blanks fill the gaps between entries. "File" starts at 1, moves column to 5, and the blank
    // after it leads to 6; an entry starting at a column skipped this way would not be drawn.
    for (int column = 1; column <= 77;) {
        int entry = entry_at(column);
        if (entry >= 0) {
            wattrset(menu_bar_window, entry == menu_bar_selection ? highlight_attr : normal_attr);
            waddstr(menu_bar_window, main_menu_entries[entry].text);
            wattrset(menu_bar_window, normal_attr);
            column += static_cast<int>(std::strlen(main_menu_entries[entry].text));
        }
        waddch(menu_bar_window, ' ');
        ++column;
    }
}

int hot_key_entry(int key) {
    for (int i = 0; i < entry_count; ++i)
        if (key == main_menu_entries[i].hot_key || key == main_menu_entries[i].hot_key + ('a' - 'A')) return i;
    return -1;
}

}  // namespace

MainMenuEntry main_menu_bar() {
    noecho();
    cbreak();
    wattrset(menu_bar_window, normal_attr);
    erase_window(menu_bar_window);
    draw_frame(menu_bar_window);
    decode_keys(menu_bar_window);
    for (;;) {
        draw_entries();
        wrefresh(menu_bar_window);
        TypedKey key = window_key(menu_bar_window);
        if (is_enter(key)) return static_cast<MainMenuEntry>(menu_bar_selection);
        // 27 is Escape: the first press only moves to Quit, a second one there returns it.
        if (is_character(key, 27)) {
            if (menu_bar_selection == quit_entry) return MainMenuEntry::quit;
            menu_bar_selection = quit_entry;
        } else if (int entry = key.decoded ? -1 : hot_key_entry(key.code); entry >= 0) {
            // A hot key moves the highlight only; Enter still has to confirm it.
            menu_bar_selection = entry;
        } else if (is_decoded(key, KEY_LEFT)) {
            menu_bar_selection = menu_bar_selection == 0 ? entry_count - 1 : menu_bar_selection - 1;
        } else if (is_decoded(key, KEY_RIGHT)) {
            menu_bar_selection = menu_bar_selection == entry_count - 1 ? 0 : menu_bar_selection + 1;
        } else {
            bell();
        }
    }
}
