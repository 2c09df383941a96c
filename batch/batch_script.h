#pragma once
#include <istream>
#include <ostream>

#include "batch/batch_session.h"

// Exit statuses of a script: all went well, an expect failed, or a line
// could not be carried out.
constexpr int BATCH_PASSED = 0;
constexpr int BATCH_EXPECT_FAILED = 1;
constexpr int BATCH_BAD_LINE = 2;

// Carries out the script one line at a time on the machine. A line that
// cannot be carried out stops it with "morva: SCRIPT:LINE: what is wrong" on
// errors; failed expects are counted and the script goes on. A script that
// cannot be read to its end (a directory, a read error) is refused likewise.
int run_batch_script(std::istream& script, BatchSession& session, std::ostream& errors);
