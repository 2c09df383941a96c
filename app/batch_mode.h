#pragma once
#include "app/command_line.h"
#include "batch/loaded_code.h"
#include "session/symbol_table.h"

// Runs the script that the command line names (a file name, or "-" for
// standard input) on the machine as the command line has left it, starting
// with the labels it gathered, with its instruction limit if it gives one
// (as the script's `limit` sets it), counting from the first line for its
// coverage and profile (which name the code it loaded) and writing the
// reports it asks for at the end, and returns the script's exit status. The
// terminal is never touched.
int run_batch_mode(const CommandLine& line, const SymbolTable& symbols, const LoadedCode& loaded);
