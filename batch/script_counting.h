#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/loaded_code.h"
#include "formats/output_file.h"
#include "session/profile_counter.h"
#include "session/symbol_table.h"

// What a script measures besides its checks: the coverage of the loaded code
// and a profile of its routines, each counted from the line that asks for it
// and written when the script ends. Counting is on while the object says so
// (through coverage_counts and profile_counter), and off once it is gone.
class ScriptCounting {
public:
    ScriptCounting() = default;
    ScriptCounting(const ScriptCounting&) = delete;
    ScriptCounting& operator=(const ScriptCounting&) = delete;
    ~ScriptCounting();

    // What is wrong when counting cannot begin: already on, or a file that cannot be created.
    std::optional<std::string> begin_coverage(const std::string& file);
    // A profile to the file, or (none) as a table on the script's output.
    std::optional<std::string> begin_profile(const std::optional<std::string>& file);
    // The script's call command at its line entered the routine.
    void note_call(uint16_t routine, uint32_t script_line) const {
        if (profile_) profile_->enter_from_script(routine, script_line);
    }
    // Ends the counting: writes the files and prints the table; what could
    // not be written, if anything.
    std::optional<std::string> finish(std::ostream& out, const SymbolTable& symbols, const std::string& script);

    LoadedCode loaded;  // what the command line and the script loaded, in order

private:
    struct Output {
        std::string name;
        std::unique_ptr<OutputFile> file;
    };
    static std::optional<Output> open_output(const std::string& name);
    std::optional<std::string> finish_coverage(const SymbolTable& symbols);
    std::optional<std::string> finish_profile(std::ostream& out, const SymbolTable& symbols,
                                              const std::string& script);
    void stop_counting();

    std::vector<uint64_t> coverage_;
    std::optional<Output> coverage_file_;
    std::unique_ptr<ProfileCounter> profile_;
    std::optional<Output> profile_file_;
    bool profile_table_ = false;
};
