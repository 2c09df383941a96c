// Apart from the rest, because term.h defines the capabilities' short names
// (lines, columns, ...) as macros.
#include <cstdio>

#include "platform/terminal.h"
#include <term.h>

namespace {

int put_byte(int byte) { return std::putchar(byte); }

}  // namespace

// tputs carries out the padding that some descriptions give (vt100's
// "$<50>") where a plain write would print it as text.
void clear_whole_screen() {
    const char* clear = tigetstr("clear");
    if (clear && clear != reinterpret_cast<char*>(-1))
        tputs(clear, 1, put_byte);
    else
        std::fputs("\033[H\033[2J", stdout);
}
