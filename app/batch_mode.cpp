#include "app/batch_mode.h"

#include <fstream>
#include <iostream>
#include <unistd.h>

#include "app/version.h"
#include "batch/batch_session.h"
#include "batch/batch_script.h"
#include "batch/script_reports.h"
#include "cpu/io_page.h"
#include "formats/file_identity.h"
#include "platform/display_buffer.h"

namespace {

int run_script(const std::string& script, BatchSession& session) {
    if (script == "-") {
        session.script_name = "(standard input)";
        return run_batch_script(std::cin, session, std::cerr);
    }
    session.script_name = script;
    std::ifstream in(script);
    if (!in) {
        // The reports must not show a script that never ran as one that passed.
        std::cerr << PROGRAM_NAME << ": " << script << ": cannot open\n";
        session.results.start(script);
        session.results.record_error({{script, 0}, "cannot open"});
        return BATCH_BAD_LINE;
    }
    return run_batch_script(in, session, std::cerr);
}

// A report, coverage or profile file that is the script itself would replace
// it when the script ends: the name that does so, if any.
std::optional<std::string> output_naming_the_script(const CommandLine& line) {
    if (*line.batch_file == "-") return std::nullopt;
    const std::optional<FileIdentity> script = identity_of(*line.batch_file);
    if (!script) return std::nullopt;
    std::vector<std::string> outputs;
    for (const ReportRequest& report : line.reports) outputs.push_back(report.file);
    if (line.coverage_file) outputs.push_back(*line.coverage_file);
    if (line.profile_file) outputs.push_back(*line.profile_file);
    for (const std::string& output : outputs)
        if (identity_of(output) == script) return output;
    return std::nullopt;
}

// --coverage and --profile count from the script's first line, and can fail as their commands do.
std::optional<std::string> begin_counting(BatchSession& session, const CommandLine& line, const LoadedCode& loaded) {
    session.counting.loaded = loaded;
    if (line.coverage_file)
        if (auto error = session.counting.begin_coverage(*line.coverage_file)) return error;
    if (line.profile_file) return session.counting.begin_profile(line.profile_file);
    return std::nullopt;
}

}  // namespace

int run_batch_mode(const CommandLine& line, const SymbolTable& symbols, const LoadedCode& loaded) {
    // Only the streams write from here on, so they need not keep in step with
    // stdio, except at a terminal: there stdio's line buffering shows each
    // line as it is printed.
    if (!isatty(STDOUT_FILENO)) std::ios::sync_with_stdio(false);
    if (std::optional<std::string> output = output_naming_the_script(line)) {
        std::cerr << PROGRAM_NAME << ": " << *output << ": would overwrite the script " << *line.batch_file << '\n';
        return BATCH_BAD_LINE;
    }
    install_display(buffer_display());
    BatchSession session(std::cout);
    if (line.limit) {
        session.limit = *line.limit;
        session.limit_is_default = false;
    }
    session.symbols = symbols;
    if (auto error = begin_counting(session, line, loaded)) {
        std::cerr << PROGRAM_NAME << ": " << *error << '\n';
        return BATCH_BAD_LINE;
    }
    for (const ReportRequest& report : line.reports)
        session.end_writers.push_back(report_writer(report.format, report.file));
    const int status = run_script(*line.batch_file, session);
    return finish_batch_script(session, status, std::cerr);
}
