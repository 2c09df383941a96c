#include "batch/batch_script.h"

#include <filesystem>
#include <string>

#include "batch/batch_commands.h"
#include "batch/report_text.h"
#include "batch/script_error.h"
#include "batch/script_words.h"
#include "cpu/machine_state.h"

namespace {

void run_line(BatchSession& session, const std::string& line) {
    const std::vector<ScriptWord> words = split_words(line);
    if (words.empty()) return;
    if (words[0].quoted) throw ScriptError{"a line must start with a command, not a text"};
    BatchCommand command = find_batch_command(words[0].text);
    if (!command) throw ScriptError{"unknown command \"" + words[0].text + "\""};
    const bool runs = runs_the_machine(words[0].text);
    session.machine_ran = session.machine_ran || runs;
    // The cycles a run took, whatever total it started from (a run wraps the
    // 32-bit total at most once).
    const auto before = static_cast<uint32_t>(machine.total_cycles);
    command(session, ScriptArguments(words, session.symbols));
    if (runs) session.results.add_cycles(static_cast<uint32_t>(machine.total_cycles) - before);
}

}  // namespace

void run_script_lines(std::istream& script, BatchSession& session) {
    session.line_number = 0;
    for (std::string line; std::getline(script, line);) {
        ++session.line_number;
        try {
            run_line(session, line);
        } catch (const ScriptError& error) {
            // What the script printed so far comes first, when both go to one place.
            session.out.flush();
            throw ScriptFailure{session.place(), error.message};
        }
        // A script that a build's timeout kills later has shown everything before.
        session.out.flush();
    }
    // A directory opens as a stream that reads nothing: an error, never an empty script.
    if (script.bad()) throw ScriptFailure{{session.script_name, 0}, "cannot read"};
}

int run_batch_script(std::istream& script, BatchSession& session, std::ostream& errors) {
    session.errors = &errors;
    session.results.start(session.script_name);
    std::error_code fault;
    const std::filesystem::path identity = std::filesystem::canonical(session.script_name, fault);
    session.running.assign(1, fault ? std::string() : identity.string());
    try {
        run_script_lines(script, session);
    } catch (const ScriptFailure& failure) {
        session.out.flush();
        errors << "morva: " << place_text(failure.place) << ": " << failure.message << '\n';
        session.results.record_error(failure);
        return BATCH_BAD_LINE;
    }
    if (auto error = session.counting.finish(session.out, session.symbols, session.script_name)) {
        session.out.flush();
        errors << "morva: " << *error << '\n';
        ScriptFailure failure;
        failure.place.file = session.script_name;
        failure.message = *error;
        session.results.record_error(failure);
        return BATCH_BAD_LINE;
    }
    session.out.flush();
    // Output that never arrived (a full disk) must not pass for a run that held.
    if (!session.out) {
        errors << "morva: " << session.script_name << ": the output could not be written\n";
        return BATCH_BAD_LINE;
    }
    return session.results.failed_checks() ? BATCH_EXPECT_FAILED : BATCH_PASSED;
}

int finish_batch_script(BatchSession& session, int status, std::ostream& errors) {
    session.results.finish();
    if (status != BATCH_BAD_LINE) {
        const Summary summary = session.results.summary();
        session.out << summary.passed << " passed, " << summary.failed << " failed\n";
        session.out.flush();
        if (!session.out) {
            errors << "morva: " << session.script_name << ": the output could not be written\n";
            status = BATCH_BAD_LINE;
        }
    }
    for (const ScriptEndWriter& write : session.end_writers)
        if (std::optional<std::string> problem = write(session)) {
            errors << "morva: " << *problem << '\n';
            status = BATCH_BAD_LINE;
        }
    return status;
}
