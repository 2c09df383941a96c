#pragma once
// Every curses user includes this, so the wide-character interface
// (cchar_t, wadd_wch, wborder_set) is always declared.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
