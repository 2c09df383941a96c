#pragma once
#include <string>

#include "batch/script_results.h"

// The results as TAP version 13: one test point per reported case, each
// with a YAML block holding its cycles and, for a failure, where each check
// failed with what it expected and found. A script that a line stopped ends
// with "Bail out!", so that no harness takes the missing tests for passed.
std::string tap_report(const ScriptResults& results);
