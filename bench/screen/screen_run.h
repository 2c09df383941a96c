#pragma once
#include <string>

#include "harness/files_fixture.h"
#include "harness/terminal_session.h"

// One morva binary in an 80 x 25 pseudo-terminal, set up as a user would
// for the benchmark: the screen program loaded through the File menu, eight
// breakpoints added through the Breakpoint menu (seven that the program never
// reaches and one on its final BRA *) and Run chosen in the Run menu.
class ScreenRun {
public:
    // Starts the binary in the directory that holds the program's image.
    ScreenRun(const std::string& binary, const TemporaryDirectory& directory);

    // False, with the reason in error(), when a step did not show on the screen.
    bool prepare();

    // The milliseconds from the Enter that starts a run at $1000 until the
    // breakpoint box shows. Returns once the main screen is back.
    bool run_to_breakpoint(double& milliseconds);

    // Starts the endless loop, lets it run, and gives the milliseconds from
    // writing Esc to the first screen read that shows the run stopped: the
    // cursor hidden and the status window showing where. Expects the
    // breakpoint run before it.
    bool esc_latency(double& milliseconds);

    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& step);
    bool start_execute(const std::string& address);
    bool back_at_main_screen();

    TerminalSession session_;
    std::string error_;
};
