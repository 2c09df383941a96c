#pragma once
#include <string>

#include "harness/terminal_session.h"

// Screen places of the run modes and the breakpoint commands, and the steps
// that many execution stories share.

// Work-window row r of the listing is screen row 3 + r.
constexpr int listing_screen_row(int row) { return 3 + row; }

// A session started in the examples folder, past the title screen.
TerminalSession::Options examples_options();

// Loads examples/<name>.bin at $1000 through the File menu.
bool load_example(TerminalSession& session, const std::string& name);

// Chooses the run mode (0 Step, 1 Trace, 2 Disk, 3 Run) in the Run menu from
// whatever mode is current; true once the status window names it.
bool select_run_mode(TerminalSession& session, int mode);

// Monitor, Execute, and the start address typed ("" for Enter alone) in the
// mode's dialog; true once the dialog has appeared and the text was typed.
bool execute_from(TerminalSession& session, const std::string& address);

// In the Run mode, loads examples/<name>.bin at $1000 and runs it from
// there; true once the run has had time to start.
bool run_example(TerminalSession& session, const std::string& name);

// Puts a program at $1000 that reads the keyboard's data port at each
// instruction (1000 lda $ff09; 1003 lda $ff09; 1006 bra $1000) and executes
// it in Step mode; true once the first instruction has been stepped, so that
// the next key steps the second and hands it its code.
bool step_key_reader(TerminalSession& session);

// The Breakpoint menu's commands, in menu order.
enum class BreakpointCommand { add, remove, clear, show };
bool choose_breakpoint_command(TerminalSession& session, BreakpointCommand command);
// Adds the address typed as text; true once the dialog has come and gone.
bool add_breakpoint_at(TerminalSession& session, const std::string& text);

// The status window's PC as shown, for example "101D".
std::string shown_pc(const TerminalSession& session);
std::string shown_total_cycles(const TerminalSession& session);
