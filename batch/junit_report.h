#pragma once
#include <string>

#include "batch/script_results.h"

// The results as JUnit XML: one test suite for the script, one test case
// per reported case with its cycles as a property, a failure listing every
// check that failed (FILE:LINE: expected ..., found ...) and an error for the
// line that stopped the script.
std::string junit_report(const ScriptResults& results);
