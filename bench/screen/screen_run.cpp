#include "screen_run.h"

#include <chrono>
#include <cstdlib>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "screen_program.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The same addresses as the in-process Run-loop benchmark's.
constexpr uint16_t breakpoints[] = {0x0100, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, ending_stop};

// The Execute dialog of Run mode: its prompt, and the field after it.
constexpr int dialog_row = 8;
constexpr int prompt_column = 31;
constexpr int field_column = 56;
const std::string prompt = "Start at memory location:";

// The status window's PC, redrawn once the run has stopped, is inside the
// endless loop (the run before it left $101D there).
bool in_endless_loop(const std::string& pc) {
    unsigned long address = std::strtoul(pc.c_str(), nullptr, 16);
    return address >= endless_start && address <= endless_start + ending_stop - ending_start;
}

bool breakpoint_box_shown(const TerminalSession& s) { return s.text(11, 29, 22) == "BREAKPOINT ENCOUNTERED"; }

TerminalSession::Options quick_start(const std::string& binary, const TemporaryDirectory& directory) {
    TerminalSession::Options options = in_directory(directory);
    options.program = binary;
    options.arguments = {"-q"};
    return options;
}

}  // namespace

ScreenRun::ScreenRun(const std::string& binary, const TemporaryDirectory& directory)
    : session_(quick_start(binary, directory)) {}

bool ScreenRun::fail(const std::string& step) {
    error_ = step + "\n" + session_.screen();
    return false;
}

bool ScreenRun::prepare() {
    TerminalSession& s = session_;
    if (!s.wait_for_main_screen()) return fail("the main screen did not show");
    if (!load_program_file(s, screen_program_file, hex4(ending_start), static_cast<long long>(screen_program().size())))
        return fail("the program did not load");
    for (uint16_t address : breakpoints)
        if (!add_breakpoint_at(s, hex4(address))) return fail("breakpoint " + hex4(address) + " was not added");
    if (!select_run_mode(s, 3)) return fail("Run mode was not chosen");
    return true;
}

// Monitor, Execute, and the address typed into Run mode's dialog, without
// the Enter that starts the run.
bool ScreenRun::start_execute(const std::string& address) {
    TerminalSession& s = session_;
    if (!choose_monitor_entry(s, MonitorEntry::execute)) return fail("the Monitor menu did not open");
    if (!s.wait_text(dialog_row, prompt_column, prompt)) return fail("the start address was not asked for");
    s.type(address);
    if (!s.wait_text(dialog_row, field_column, address)) return fail("the start address was not echoed");
    return true;
}

// The run's repaint is over: the cursor hidden and nothing more arriving.
bool ScreenRun::back_at_main_screen() {
    TerminalSession& s = session_;
    if (!s.wait_until([&] { return !s.cursor_visible(); }, 6000))
        return fail("the cursor stayed visible after the run");
    s.settle(100);
    return true;
}

bool ScreenRun::run_to_breakpoint(double& milliseconds) {
    TerminalSession& s = session_;
    if (!start_execute(hex4(ending_start))) return false;
    auto start = Clock::now();
    s.type("\r");
    if (!s.wait_until([&] { return breakpoint_box_shown(s); }, 60000)) return fail("no breakpoint stop");
    milliseconds = milliseconds_since(start);
    if (!s.wait_until([&] { return !breakpoint_box_shown(s); }, 6000)) return fail("the breakpoint box stayed");
    if (!back_at_main_screen()) return false;
    if (shown_pc(s) != hex4(ending_stop)) return fail("the run stopped elsewhere");
    return true;
}

bool ScreenRun::esc_latency(double& milliseconds) {
    TerminalSession& s = session_;
    if (!start_execute(hex4(endless_start))) return false;
    s.type("\r");
    if (!s.wait_until([&] { return s.text(dialog_row, prompt_column, static_cast<int>(prompt.size())) != prompt; }))
        return fail("the run did not start");
    // Well into the run, with the display area cleared and drawn.
    s.settle(200);
    if (!s.cursor_visible()) return fail("the cursor is hidden while running");
    // The harness reads the terminal as soon as output arrives, so the time
    // is that of the first screen state that shows the stop.
    auto start = Clock::now();
    s.type("\033");
    if (!s.wait_until([&] { return !s.cursor_visible() && in_endless_loop(shown_pc(s)); }))
        return fail("Esc did not stop the run");
    milliseconds = milliseconds_since(start);
    if (!back_at_main_screen()) return false;
    return true;
}
