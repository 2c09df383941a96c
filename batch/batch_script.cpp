#include "batch/batch_script.h"

#include <string>

#include "batch/batch_commands.h"
#include "batch/script_error.h"
#include "batch/script_words.h"

namespace {

void run_line(BatchSession& session, const std::string& line) {
    const std::vector<ScriptWord> words = split_words(line);
    if (words.empty()) return;
    if (words[0].quoted) throw ScriptError{"a line must start with a command, not a text"};
    BatchCommand command = find_batch_command(words[0].text);
    if (!command) throw ScriptError{"unknown command \"" + words[0].text + "\""};
    session.machine_ran = session.machine_ran || runs_the_machine(words[0].text);
    command(session, ScriptArguments(words, session.symbols));
}

}  // namespace

int run_batch_script(std::istream& script, BatchSession& session, std::ostream& errors) {
    session.line_number = 0;
    session.errors = &errors;
    for (std::string line; std::getline(script, line);) {
        ++session.line_number;
        try {
            run_line(session, line);
            // A script that a build's timeout kills later has shown everything before.
            session.out.flush();
        } catch (const ScriptError& error) {
            // What the script printed so far comes first, when both go to one place.
            session.out.flush();
            errors << "morva: " << session.script_name << ':' << session.line_number << ": " << error.message
                   << '\n';
            return BATCH_BAD_LINE;
        }
    }
    session.out.flush();
    // A directory opens as a stream that reads nothing: an error, never an empty script.
    if (script.bad()) {
        errors << "morva: " << session.script_name << ": cannot read\n";
        return BATCH_BAD_LINE;
    }
    if (auto error = session.counting.finish(session.out, session.symbols, session.script_name)) {
        session.out.flush();
        errors << "morva: " << *error << '\n';
        return BATCH_BAD_LINE;
    }
    session.out.flush();
    // Output that never arrived (a full disk) must not pass for a run that held.
    if (!session.out) {
        errors << "morva: " << session.script_name << ": the output could not be written\n";
        return BATCH_BAD_LINE;
    }
    return session.failed_expects ? BATCH_EXPECT_FAILED : BATCH_PASSED;
}
