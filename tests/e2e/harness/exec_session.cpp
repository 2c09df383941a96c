/*
 * Drives the Run, Breakpoint and Monitor menus by keystrokes and reads the results back from fixed
 * screen cells. Each step waits for its menu or dialog before typing on, and most helpers return
 * false when that wait fails. The menu helpers expect to start from the main menu bar. Loading and
 * memory entry are left to the file and monitor helpers, on which the ready-made runs are built.
 */
#include "harness/exec_session.h"

#include <filesystem>

#include "harness/files_fixture.h"
#include "harness/monitor_session.h"

namespace {

// Indexed by mode number, in menu order, and padded to five cells as the menu and status window
// show them.
const char* const mode_names[4] = {"Step ", "Trace", "Disk ", "Run  "};

// The Run menu's entries stand at rows 3 to 6, column 14.
int highlighted_run_mode(const TerminalSession& session) {
    for (int i = 0; i < 4; ++i)
        if (session.reverse(3 + i, 14)) return i;
    return -1;
}

}  // namespace

TerminalSession::Options examples_options() {
    TerminalSession::Options options;
    options.directory = MORVA_EXAMPLES;
    return options;
}

bool load_example(TerminalSession& session, const std::string& name) {
    std::string file = name + ".bin";
    // The file's size on disk is the length the load message has to report.
    auto size = std::filesystem::file_size(std::filesystem::path(MORVA_EXAMPLES) / file);
    return load_program_file(session, file, "1000", static_cast<long long>(size));
}

bool select_run_mode(TerminalSession& session, int mode) {
    session.type("r");
    session.press(Key::enter);
    // The menu covers the listing header, which is reversed too: wait for the
    // whole menu before reading its highlight.
    bool open = session.wait_until([&] {
        return session.text(7, 20, 1) == "╛" && session.text(6, 14, 5) == "Run  " && highlighted_run_mode(session) >= 0;
    });
    if (!open) return false;
    // Counts downward only and relies on the highlight wrapping from the last entry to the first:
    // from Run (3) to Step (0) is (0 - 3 + 4) % 4 = 1 press.
    int downs = (mode - highlighted_run_mode(session) + 4) % 4;
    if (downs > 0) session.press(Key::down, downs);
    session.press(Key::enter);
    return session.wait_text(23, 20, std::string("STATUS: ") + mode_names[mode]);
}

bool execute_from(TerminalSession& session, const std::string& address) {
    if (!choose_monitor_entry(session, MonitorEntry::execute)) return false;
    // The dialog has one of two captions, and either will do.
    bool shown = session.wait_until([&] {
        return session.text(8, 31, 16) == "Memory location:" || session.text(8, 31, 25) == "Start at memory location:";
    });
    if (!shown) return false;
    session.type(address + "\r");
    return true;
}

bool choose_breakpoint_command(TerminalSession& session, BreakpointCommand command) {
    session.type("b");
    session.press(Key::enter);
    if (!session.wait_text(3, 40, "Add a breakpoint")) return false;
    // The count is right only if the menu opens with its first entry highlighted.
    int downs = static_cast<int>(command);
    if (downs > 0) session.press(Key::down, downs);
    session.press(Key::enter);
    return true;
}

bool add_breakpoint_at(TerminalSession& session, const std::string& text) {
    if (!choose_breakpoint_command(session, BreakpointCommand::add)) return false;
    if (!session.wait_text(4, 43, "Enter BREAKPOINT address: ")) return false;
    session.type(text + "\r");
    return session.wait_until([&] { return session.text(4, 43, 5) != "Enter"; });
}

std::string shown_pc(const TerminalSession& session) { return session.text(22, 61, 4); }

// Takes six cells and cuts at the first blank; a number that fills all six is returned whole.
std::string shown_total_cycles(const TerminalSession& session) {
    std::string row = session.text(23, 14, 6);
    return row.substr(0, row.find(' '));
}

bool step_key_reader(TerminalSession& session) {
    const std::vector<uint8_t> key_reader = {
        0xB6, 0xFF, 0x09,  // 1000 lda $ff09
        0xB6, 0xFF, 0x09,  // 1003 lda $ff09
        0x20, 0xF8,        // 1006 bra $1000
    };
    // A PC of 1003 shows that the instruction at $1000 has been stepped.
    return poke_memory(session, 0x1000, key_reader) && execute_from(session, "1000") &&
           session.wait_until([&] { return shown_pc(session) == "1003"; });
}

bool run_example(TerminalSession& session, const std::string& name) {
    // The mode is set before executing, because it decides how the program runs.
    if (!select_run_mode(session, 3) || !load_example(session, name) || !execute_from(session, "1000")) return false;
    session.settle();
    return true;
}
