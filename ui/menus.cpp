/*
 * Shows a list of entries in a window and lets the user pick one with the arrow keys. Both menus
 * switch echo off, prepare the window and share one key loop; they differ in that one creates and
 * deletes its window while the other draws in the caller's and leaves it there. Echo is switched
 * on again at the end, but cbreak stays on.
 */
#include "ui/menus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/screen.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace {

// Draws the entries and follows the keys until Enter (the index) or Esc (-1).
int choose(WINDOW* window, int count, const char* const* entries, int selected) {
    for (;;) {
        // The whole list is redrawn after each key, which also clears the old highlight.
        for (int i = 0; i < count; ++i) {
            wattrset(window, i == selected ? highlight_attr : normal_attr);
            mvwaddstr(window, i + 1, 2, entries[i]);
            wattrset(window, normal_attr);
        }
        wrefresh(window);
        TypedKey key = window_key(window);
        if (is_enter(key)) return selected;
        if (is_character(key, 27)) return -1;
        // The selection wraps: with three entries, Down on 2 goes to 0 and Up on 0 goes to 2.
        if (is_decoded(key, KEY_DOWN))
            selected = selected + 1 == count ? 0 : selected + 1;
        else if (is_decoded(key, KEY_UP))
            selected = selected == 0 ? count - 1 : selected - 1;
        else
            bell();
    }
}

void prepare(WINDOW* window) {
    wattrset(window, normal_attr);
    draw_frame(window);
    decode_keys(window);
}

}  // namespace

int pull_down_menu(int count, const char* const* entries, int top, int left) {
    noecho();
    cbreak();
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        int length = static_cast<int>(std::strlen(entries[i]));
        if (length > longest) longest = length;
    }
    // A longest entry of 10 gives 14 columns: text in 2 to 11, frame in 0 and 13.
    WINDOW* window = newwin(count + 2, longest + 4, top, left);
    if (!window) {
        // Leaves curses mode first, so that the message appears on the normal terminal.
        endwin();
        std::fputs("Impossible d'ouvrir le menu !\n", stderr);
        std::exit(0);
    }
    prepare(window);
    int choice = choose(window, count, entries, 0);
    erase_window(window);
    wrefresh(window);
    delwin(window);
    echo();
    return choice;
}

int list_menu(WINDOW* window, int count, const char* const* entries, int selected) {
    noecho();
    cbreak();
    prepare(window);
    int choice = choose(window, count, entries, selected);
    echo();
    return choice;
}
