#pragma once
#include <optional>
#include <string>

#include "app/command_line.h"

// The files named on the command line, read before the terminal is taken.
// Each returns what is wrong with the file, or nothing once it is applied.

// Loads the program as File, "Load a program" would, through mem_write.
std::optional<std::string> load_program_argument(const ProgramArgument& program);

// Restores the nine registers from a machine-state file.
std::optional<std::string> restore_state_argument(const std::string& name);
