#include "platform/terminal.h"

namespace {

void (*resize_handler)() = nullptr;

}  // namespace

void set_resize_handler(void (*handler)()) { resize_handler = handler; }

TypedKey window_key(WINDOW* window) {
    for (;;) {
        wint_t key = 0;
        int kind = wget_wch(window, &key);
        if (kind == ERR) terminal_lost();
        if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
            if (resize_handler) resize_handler();
            continue;
        }
        return {kind == KEY_CODE_YES, static_cast<int>(key)};
    }
}

void window_line(WINDOW* window, char* buffer, int capacity) {
    if (wgetnstr(window, buffer, capacity - 1) == ERR) terminal_lost();
}
