#pragma once
#include "platform/curses.h"

// The three permanent windows; the Dos command replaces them by new ones.
extern WINDOW* menu_bar_window;  // rows 0-2
extern WINDOW* work_window;      // rows 3-20
extern WINDOW* status_window;    // rows 22-23

constexpr attr_t normal_attr = A_NORMAL;
constexpr attr_t highlight_attr = A_REVERSE;

// Makes the three permanent windows afresh (deleting any earlier ones):
// an empty menu bar, an erased work window, a reverse-video status bar.
void create_permanent_windows();

// Fills the window with blanks in its current attribute. werase alone fills
// with the background, so the background is set to that attribute for the
// erase and then back to a plain blank, which curses would otherwise OR into
// everything written later.
void erase_window(WINDOW* window);

// Rows 3-21 hold two layers: the work window, where Step and Trace list, and
// the display area, where the 6809 draws. A Run puts the display area on top,
// so that its output stays in view after the run; the next listing puts the
// work window back on top.
void raise_display_area();
void raise_work_window();
// Paints both layers again, the one on top last, over whatever menu or dialog
// covered them.
void repaint_work_area();

enum class Frame { standard, single_line };
// Draws the frame in the window's current attribute.
void draw_frame(WINDOW* window, Frame frame = Frame::standard);
