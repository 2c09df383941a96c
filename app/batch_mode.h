#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Runs the script (a file name, or "-" for standard input) on the machine as
// the command line has left it, with the labels of the symbol list if one is
// named and the instruction limit if one is given (as the script's `limit`
// sets it), and returns the script's exit status. The terminal is never
// touched.
int run_batch_mode(const std::string& script, const std::optional<std::string>& symbols,
                   const std::optional<uint64_t>& limit);
