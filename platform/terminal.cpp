#include "platform/terminal.h"

int window_key(WINDOW* window) {
    int key = wgetch(window);
    if (key == ERR) terminal_lost();
    return key;
}

void window_line(WINDOW* window, char* buffer, int capacity) {
    if (wgetnstr(window, buffer, capacity - 1) == ERR) terminal_lost();
}
