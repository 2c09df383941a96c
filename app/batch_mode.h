#pragma once
#include <optional>
#include <string>

// Runs the script (a file name, or "-" for standard input) on the machine as
// the command line has left it, with the labels of the symbol list if one is
// named, and returns the script's exit status. The terminal is never touched.
int run_batch_mode(const std::string& script, const std::optional<std::string>& symbols);
