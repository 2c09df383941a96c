#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "session/symbol_table.h"

// Runs the script (a file name, or "-" for standard input) on the machine as
// the command line has left it, starting with the labels it gathered and
// with the instruction limit if one is given (as the script's `limit` sets
// it), and returns the script's exit status. The terminal is never touched.
int run_batch_mode(const std::string& script, const SymbolTable& symbols, const std::optional<uint64_t>& limit);
