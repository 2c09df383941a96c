#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "batch/batch_run.h"
#include "batch/script_counting.h"
#include "batch/symbol_list.h"

// Everything a script works on besides the machine itself.
struct BatchSession {
    explicit BatchSession(std::ostream& output) : out(output) {}

    BatchMachine machine;
    SymbolTable symbols;
    std::ostream& out;
    std::ostream* errors = nullptr;  // standard error while a script runs, for warnings
    std::string script_name;  // as failures name it
    int line_number = 0;
    std::optional<std::string> last_stop;  // the last stop line printed
    int failed_expects = 0;
    bool quiet = false;  // the stop lines of runs that end as expected left out
    uint64_t limit = 0;  // the MAX of run, over and call when they give none; 0 for none
    bool machine_ran = false;  // a run, step, over, trace or call has come
    ScriptCounting counting;   // coverage and profile, and the code they name
};
