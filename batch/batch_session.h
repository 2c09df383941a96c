#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/script_counting.h"
#include "batch/script_results.h"
#include "batch/symbol_list.h"

// About a second of running.
constexpr uint64_t default_run_limit = 1'000'000'000;

struct BatchSession;

// A file written when the script ends, whether or not it ran to its last
// line (a report); returns what went wrong, or nothing.
using ScriptEndWriter = std::function<std::optional<std::string>(const BatchSession& session)>;

// Everything a script works on besides the machine itself.
struct BatchSession {
    explicit BatchSession(std::ostream& output) : out(output) {}

    BatchMachine machine;
    SymbolTable symbols;
    std::ostream& out;
    std::ostream* errors = nullptr;  // standard error while a script runs, for warnings
    std::string script_name;         // the script being read (an included one inside an include), as failures name it
    int line_number = 0;
    std::vector<std::string> running;      // the scripts being read, outermost first, as include found them
    std::optional<std::string> last_stop;  // the last stop line printed
    ScriptResults results;
    std::vector<ScriptEndWriter> end_writers;  // in the order given
    bool quiet = false;                        // the stop lines of runs that end as expected left out
    // The MAX of run, over and call when they give none; 0 for none. Until a
    // script or the command line sets one, a default guards against a
    // program that never stops.
    uint64_t limit = default_run_limit;
    bool limit_is_default = true;
    bool machine_ran = false;  // a run, step, over, trace or call has come
    ScriptCounting counting;   // coverage and profile, and the code they name

    ScriptPlace place() const { return {script_name, line_number}; }
};
