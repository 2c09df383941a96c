#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/script_reports.h"

// A FILE[@ADDRESS] argument: the file to load and, when given, the address
// to load it at (or to move a record file to).
struct ProgramArgument {
    std::string name;
    std::optional<uint16_t> address;
};

// A bad argument, reported as "morva: NAME: what is wrong".
struct ArgumentError {
    std::string name;
    std::string what;
};

// --report FORMAT FILE.
struct ReportRequest {
    ReportFormat format;
    std::string file;
};

// What the command line asks for; nothing here touches a file or the terminal.
struct CommandLine {
    std::vector<ProgramArgument> programs;  // in command-line order
    std::optional<std::string> state_file;
    std::optional<std::string> batch_file;    // "-" for standard input
    std::optional<std::string> symbols_file;
    std::optional<uint64_t> limit;  // only with batch_file
    std::vector<ReportRequest> reports;  // only with batch_file, in command-line order
    std::optional<std::string> coverage_file;  // only with batch_file
    std::optional<std::string> profile_file;   // only with batch_file
    bool quick = false;
    bool datasheet = false;  // the data sheet's instruction set instead of this system's
    std::vector<std::string> pragmas;  // for every source loaded, as PRAGMA lists them
    std::optional<std::string> machine;  // a built-in machine's name or a machine file
    bool help = false;
    bool version = false;
    std::optional<ArgumentError> error;  // the first bad argument; the rest is not read
};

CommandLine parse_command_line(int argc, const char* const argv[]);

// Splits FILE[@ADDRESS]: the text after the last '@' is the address when it
// is one to four hexadecimal digits, with or without a leading '$', and a
// file name is left before it; otherwise the whole argument is the name.
ProgramArgument parse_program_argument(const std::string& argument);

// The --help text, one line per option, from the same table the parser reads.
std::string usage_text();
