#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Program and machine-state files named as text, outside any dialog (the
// command line, batch scripts). Each returns what is wrong with the file, in
// the system's words where it has them, or nothing once it is applied.

// Loads the program as File, "Load a program" would, through mem_write.
std::optional<std::string> load_named_program(const std::string& name, std::optional<uint16_t> address);

// Restores the nine registers from a machine-state file.
std::optional<std::string> restore_named_state(const std::string& name);
