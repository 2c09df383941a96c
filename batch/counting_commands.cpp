// "coverage FILE" and "profile [FILE]": counting from this line on, written
// when the script ends.
#include "batch/batch_commands.h"

void coverage_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& file = arguments.word(0, "FILE");
    arguments.at_most(1);
    if (auto error = session.counting.begin_coverage(file)) arguments.fail(*error);
}

void profile_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(1);
    std::optional<std::string> file;
    if (arguments.has(0)) file = arguments.word(0, "FILE");
    if (auto error = session.counting.begin_profile(file)) arguments.fail(*error);
}
