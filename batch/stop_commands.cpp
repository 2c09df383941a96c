/*
 * Carries out the script commands that set and remove breakpoints, the break on input and watches
 * in the session's machine. The two breakpoint commands first offer their arguments to
 * board_break_command() and go on only when it returns false. They then look for the word input,
 * and read an address last. Each path calls at_most() before it changes the machine.
 */
#include "batch/batch_commands.h"
#include "batch/batch_text.h"

namespace {

// The word input, even where it is also a label, names the wait for a key
// rather than an address.
bool names_input(const ScriptArguments& arguments) { return arguments.word(0, "ADDRESS") == "input"; }

}  // namespace

// Setting a breakpoint twice keeps one.
void break_command(BatchSession& session, const ScriptArguments& arguments) {
    if (board_break_command(arguments, true)) return;
    // This test must come before address(), which would take the word for an address.
    if (names_input(arguments)) {
        arguments.at_most(1);
        session.machine.break_on_input = true;
        return;
    }
    uint16_t address = arguments.address(0, "ADDRESS");
    arguments.at_most(1);
    BreakpointMap& breakpoints = session.machine.breakpoints;
    if (!breakpoints.contains(address)) breakpoints.add(address);
}

void unbreak_command(BatchSession& session, const ScriptArguments& arguments) {
    if (board_break_command(arguments, false)) return;
    if (names_input(arguments)) {
        arguments.at_most(1);
        if (!session.machine.break_on_input) arguments.fail("no break on input");
        session.machine.break_on_input = false;
        return;
    }
    uint16_t address = arguments.address(0, "ADDRESS");
    arguments.at_most(1);
    BreakpointMap& breakpoints = session.machine.breakpoints;
    // Tested before the removal, so that a script that clears a breakpoint it never set gets a
    // message.
    if (!breakpoints.contains(address)) arguments.fail("no breakpoint at " + hex_text(address));
    breakpoints.remove(address);
}

void watch_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t start = arguments.address(0, "START");
    // Without END the range is the one address: watch 2000 adds $2000 to $2000, which passes the
    // order test below.
    uint16_t end = arguments.has(1) ? arguments.address(1, "END") : start;
    arguments.at_most(2);
    if (end < start) arguments.fail("END " + hex_text(end) + " is below START " + hex_text(start));
    session.machine.watches.add(start, end);
}

// Removes every watch that starts at the address.
void unwatch_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t start = arguments.address(0, "START");
    arguments.at_most(1);
    // The count of removed watches doubles as the test that there was one, so no lookup comes
    // first.
    if (session.machine.watches.remove_starting_at(start) == 0) arguments.fail("no watch starts at " + hex_text(start));
}
