/*
 * Counts executed code for a script and writes the results when it ends. The begin methods open
 * their output file at once, allocate the counters and point the globals coverage_counts and
 * profile_counter at them. finish first detaches those globals, then writes the coverage files and
 * after them the profile. Errors come back as text, and no value means success.
 */
#include "batch/script_counting.h"

#include <filesystem>

#include "batch/coverage_file.h"
#include "batch/profile_file.h"
#include "session/coverage_counts.h"

namespace {

bool write_text(OutputFile& file, const std::string& text) {
    return file.write_and_close(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

ScriptCounting::~ScriptCounting() { stop_counting(); }

// Clears a global only while it points at this object's counters, so counting set up elsewhere
// goes on. The destructor relies on this to leave no pointer to freed counters, and a second call
// does nothing.
void ScriptCounting::stop_counting() {
    if (!coverage_.empty() && coverage_counts == coverage_.data()) coverage_counts = nullptr;
    if (profile_ && profile_counter == profile_.get()) profile_counter = nullptr;
}

std::optional<ScriptCounting::Output> ScriptCounting::open_output(const std::string& name) {
    auto file = std::make_unique<OutputFile>();
    if (!file->open(name.c_str())) return std::nullopt;
    return Output{name, std::move(file)};
}

std::optional<std::string> ScriptCounting::begin_coverage(const std::string& file) {
    if (coverage_file_) return "already on, written to " + coverage_file_->name;
    coverage_file_ = open_output(file);
    // A failed open leaves coverage_file_ empty, so a later request can try again with another
    // name.
    if (!coverage_file_) return file + ": cannot create";
    // One counter for each of the 65536 addresses. The vector must not be resized while
    // coverage_counts points into it.
    coverage_.assign(0x10000, 0);
    coverage_counts = coverage_.data();
    return std::nullopt;
}

std::optional<std::string> ScriptCounting::begin_profile(const std::optional<std::string>& file) {
    if (file) {
        if (profile_file_) return "already on, written to " + profile_file_->name;
        profile_file_ = open_output(*file);
        if (!profile_file_) return *file + ": cannot create";
    } else {
        if (profile_table_) return "already on, printed as a table";
        profile_table_ = true;
    }
    // The file and the table share one counter, so a second request joins the counts already
    // running and does not restart them.
    if (!profile_) {
        profile_ = std::make_unique<ProfileCounter>();
        profile_counter = profile_.get();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptCounting::finish(std::ostream& out, const SymbolTable& symbols,
                                                  const std::string& script) {
    stop_counting();
    // An error in the coverage ends the work here, with no profile printed or written.
    if (auto error = finish_coverage(symbols)) return error;
    return finish_profile(out, symbols, script);
}

std::optional<std::string> ScriptCounting::finish_coverage(const SymbolTable& symbols) {
    if (!coverage_file_) return std::nullopt;
    const std::filesystem::path folder = std::filesystem::path(coverage_file_->name).parent_path();
    // A bare file name has an empty parent path, so the current folder is given as a dot.
    const CoverageFiles files = coverage_files(loaded, coverage_.data(), symbols, folder.empty() ? "." : folder.string());
    for (const CoverageListing& listing : files.listings) {
        OutputFile file;
        if (!file.open(listing.path.c_str())) return listing.path + ": cannot create";
        if (!write_text(file, listing.text)) return listing.path + ": cannot write";
    }
    if (!write_text(*coverage_file_->file, files.tracefile)) return coverage_file_->name + ": cannot write";
    return std::nullopt;
}

std::optional<std::string> ScriptCounting::finish_profile(std::ostream& out, const SymbolTable& symbols,
                                                          const std::string& script) {
    if (!profile_) return std::nullopt;
    // callgrind_text needs every call closed, and the script may have ended inside a routine.
    profile_->close_all();
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(script, error);
    const bool a_file = !error && std::filesystem::is_regular_file(path, error);
    // A script that is a regular file is named by its absolute path with dots resolved, /a/b/../t
    // as /a/t; anything else, such as a pipe, keeps the name it was given.
    const ProfileNames names{loaded, symbols, a_file ? path.lexically_normal().string() : script};
    if (profile_table_) out << profile_table(*profile_, names);
    if (profile_file_ && !write_text(*profile_file_->file, callgrind_text(*profile_, names)))
        return profile_file_->name + ": cannot write";
    return std::nullopt;
}
