#include "app/batch_mode.h"

#include <fstream>
#include <iostream>
#include <unistd.h>

#include "app/version.h"
#include "batch/batch_script.h"

namespace {

int refuse(const std::string& what) {
    std::cerr << PROGRAM_NAME << ": " << what << '\n';
    return BATCH_BAD_LINE;
}

// --coverage and --profile count from the script's first line, and can fail as their commands do.
std::optional<std::string> begin_counting(BatchSession& session, const BatchStart& start) {
    session.counting.loaded = start.loaded;
    if (start.coverage_file)
        if (auto error = session.counting.begin_coverage(*start.coverage_file)) return error;
    if (start.profile_file) return session.counting.begin_profile(start.profile_file);
    return std::nullopt;
}

}  // namespace

int run_batch_mode(const std::string& script, const SymbolTable& symbols, const BatchStart& start) {
    // Only the streams write from here on, so they need not keep in step with
    // stdio, except at a terminal: there stdio's line buffering shows each
    // line as it is printed.
    if (!isatty(STDOUT_FILENO)) std::ios::sync_with_stdio(false);
    BatchSession session(std::cout);
    if (start.limit) session.limit = *start.limit;
    session.symbols = symbols;
    if (auto error = begin_counting(session, start)) return refuse(*error);
    if (script == "-") {
        session.script_name = "(standard input)";
        return run_batch_script(std::cin, session, std::cerr);
    }
    std::ifstream in(script);
    if (!in) return refuse(script + ": cannot open");
    session.script_name = script;
    return run_batch_script(in, session, std::cerr);
}
