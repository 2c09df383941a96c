#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "batch/loaded_code.h"
#include "session/symbol_table.h"

// What the command line gives a script besides its labels.
struct BatchStart {
    std::optional<uint64_t> limit;  // as the script's `limit` sets it
    std::optional<std::string> coverage_file;  // as the script's `coverage FILE` on its first line
    std::optional<std::string> profile_file;   // as `profile FILE` on its first line
    LoadedCode loaded;  // the programs the command line loaded
};

// Runs the script (a file name, or "-" for standard input) on the machine as
// the command line has left it, starting with the labels it gathered and
// what start gives, and returns the script's exit status. The terminal is
// never touched.
int run_batch_mode(const std::string& script, const SymbolTable& symbols, const BatchStart& start);
