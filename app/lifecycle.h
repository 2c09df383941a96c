#pragma once

// Checks the terminal, starts curses and lays out the screen; exits with
// status 0 and a message on standard error when the terminal cannot hold it.
void start_screen();

// Hands the terminal back (for a shell command) and takes it again with new
// permanent windows and the display area cleared.
void suspend_screen();
void resume_screen();

// Ends curses, frees the memory image, clears the whole screen, exits 0.
[[noreturn]] void quit_program();
