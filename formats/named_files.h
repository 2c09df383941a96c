#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/program_file.h"

// Program and machine-state files named as text, outside any dialog (the
// command line, batch scripts). Each returns what is wrong with the file, in
// the system's words where it has them, or nothing once it is applied.

// Why the file cannot be opened as a regular file for reading, or nothing
// when it can: the check a caller that reads the file by other means makes
// first, so that a pipe or a device never blocks it.
std::optional<std::string> open_failure_of(const std::string& name);

// Loads the program as File, "Load a program" would, through mem_write;
// where its bytes went is added to stored when given.
std::optional<std::string> load_named_program(const std::string& name, std::optional<uint16_t> address,
                                              std::vector<StoredRange>* stored = nullptr);

// Restores the nine registers from a machine-state file.
std::optional<std::string> restore_named_state(const std::string& name);
