#pragma once

// The highlighted entry of the menu bar, kept between calls.
extern int menu_bar_selection;

// The entries of the menu bar from left to right; menu_bar_selection counts
// in this order.
enum class MainMenuEntry { file, run, monitor, breakpoint, dos, quit };

// Draws the menu bar and follows the keys until Enter chooses an entry, or
// Esc is pressed while Quit is highlighted.
MainMenuEntry main_menu_bar();
