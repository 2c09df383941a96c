#include "batch/batch_commands.h"
#include "batch/batch_text.h"
#include "platform/display_buffer.h"

// "output" prints what the program has written to the display since the
// last run, call or step began, as much as the record keeps; "output clear"
// starts the record again.
void output_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(1);
    if (arguments.has(0)) {
        const std::string& what = arguments.word(0, "clear");
        if (what != "clear") arguments.fail("\"" + what + "\" is not clear");
        begin_output_record();
        return;
    }
    const OutputRecord record = output_record();
    if (record.dropped) session.out << "(" << record.dropped << " bytes dropped before what follows)\n";
    const std::string text = output_text(record.bytes);
    session.out << text;
    if (!text.empty() && text.back() != '\n') session.out << '\n';
}

void quiet_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(0);
    session.quiet = true;
}

void verbose_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(0);
    session.quiet = false;
}
