/*
 * Opens files by name and passes them to the program loader or the machine-state reader, turning a
 * failure into text for the caller. An empty optional means success. When an open fails,
 * open_failure examines the name afresh to find the reason.
 */
#include "formats/named_files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "cpu/machine_state.h"
#include "formats/input_file.h"
#include "formats/machine_state_file.h"
#include "formats/program_file.h"

namespace {

// Why the file could not be opened, in the system's words where it has them.
std::string open_failure(const std::string& name) {
    struct stat status {};
    // Ordered so that a missing name is reported before a wrong kind of file, and that before a
    // lack of read permission.
    if (stat(name.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (access(name.c_str(), R_OK) != 0) return std::strerror(errno);
    return "cannot be opened";
}

}  // namespace

std::optional<std::string> open_failure_of(const std::string& name) {
    InputFile file;
    if (!file.open(name.c_str())) return open_failure(name);
    return std::nullopt;
}

std::optional<std::string> load_named_program(const std::string& name, std::optional<uint16_t> address,
                                              std::vector<StoredRange>* stored) {
    InputFile file;
    if (!file.open(name.c_str())) return open_failure(name);
    ProgramLoad load = load_program_file(file, name, address);
    if (!load.loaded) return load.error;
    // Appended after a successful load only, keeping the ranges of earlier loads.
    if (stored) stored->insert(stored->end(), load.stored.begin(), load.stored.end());
    return std::nullopt;
}

std::optional<std::string> restore_named_state(const std::string& name) {
    InputFile file;
    if (!file.open(name.c_str())) return open_failure(name);
    // Decodes straight into machine, which stays unchanged when values are missing.
    if (!read_machine_state(file, machine)) return "too short for a machine state (14 values)";
    return std::nullopt;
}
