#pragma once
#include <istream>
#include <ostream>

#include "batch/batch_session.h"

// Exit statuses of a script: all went well, an expect failed, or a line
// could not be carried out.
constexpr int BATCH_PASSED = 0;
constexpr int BATCH_EXPECT_FAILED = 1;
constexpr int BATCH_BAD_LINE = 2;

// Carries out the script one line at a time on the machine, the script
// named session.script_name. A line that cannot be carried out stops it
// with "morva: SCRIPT:LINE: what is wrong" on errors, and is recorded in the
// results; failed expects are counted and the script goes on. A script that
// cannot be read to its end (a directory, a read error) is refused likewise.
int run_batch_script(std::istream& script, BatchSession& session, std::ostream& errors);

// The lines of an included script, in place, the script named
// session.script_name; throws ScriptFailure for the line that cannot be
// carried out, wherever it is.
void run_script_lines(std::istream& script, BatchSession& session);

// What every script does when it ends, after run_batch_script gave status:
// the closing line "N passed, N failed" on standard output (unless a line
// could not be carried out), then each end writer in turn, one that fails
// named on errors. Returns the script's status, 2 when something here failed.
int finish_batch_script(BatchSession& session, int status, std::ostream& errors);
