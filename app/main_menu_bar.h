#pragma once

// The highlighted entry of the menu bar, kept between calls.
extern int menu_bar_selection;

// Draws the menu bar and follows the keys until Enter chooses an entry
// (0 File, 1 Run, 2 Monitor, 3 Breakpoint, 4 Dos, 5 Quit), or Esc is pressed
// while Quit is highlighted.
int main_menu_bar();
