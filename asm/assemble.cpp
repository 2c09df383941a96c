#include <filesystem>

#include "asm/assembly.h"
#include "asm/pass.h"
#include "formats/input_file.h"

namespace {

// A chain of forward references settles in one pass per link; this bounds a
// source whose values never do (a equ b+1, b equ a). Passes that make short
// branches long are not counted: each grows at least one, so they end.
constexpr int MAX_PASSES = 64;

// Ends a pass: true when a further pass would see other values.
bool values_changed(AssemblyState& state) {
    bool changed = false;
    for (Symbol& symbol : state.symbols) {
        if (symbol.defined && (!symbol.had_value || symbol.value != symbol.previous)) changed = true;
        symbol.previous = symbol.value;
        symbol.had_value = symbol.had_value || symbol.defined;
    }
    return changed;
}

Assembly run_passes(AssemblyState& state, const SourceFile& main) {
    for (int pass = 1;;) {
        for (Symbol& symbol : state.symbols) symbol.defined = false;
        const std::size_t grown = state.grown_branches.size();
        Pass reading(state);
        reading.run(main);
        const bool changed = values_changed(state);
        state.first_pass = false;
        const bool settled = !reading.unsettled() && (!reading.read_forward() || !changed);
        if (state.grown_branches.size() == grown) ++pass;
        if (settled || pass > MAX_PASSES || reading.exhausted()) {
            Assembly result = std::move(reading.result);
            if (!settled && !reading.exhausted())
                result.errors.push_back(
                    {main.path, 0, 0, "the values do not settle after " + std::to_string(MAX_PASSES) + " passes"});
            // A source with errors gives no program to store or write.
            if (!result.errors.empty()) {
                result.runs.clear();
                result.start.reset();
            }
            for (const auto& [key, file] : state.files)
                if (file.get() != &main) result.included.push_back(file->path);
            for (const Symbol& symbol : state.symbols)
                if (symbol.defined && !symbol.hidden)
                    result.symbols.emplace_hint(result.symbols.end(), symbol.key, symbol.value);
            return result;
        }
    }
}

std::string folder_of(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string() : parent.string() + "/";
}

}  // namespace

Assembly assemble_text(const std::string& name, std::string_view text, const AssemblyOptions& options) {
    AssemblyState state;
    state.options = options;
    state.symbol_index.reserve(text.size() / 64);
    auto main = std::make_unique<SourceFile>(SourceFile{name, folder_of(name), std::string(text)});
    const SourceFile& source = *main;
    // Filed under its own path, so that an include of it is seen to be one.
    std::error_code fault;
    std::string key = std::filesystem::weakly_canonical(name.empty() ? "." : name, fault).string();
    if (fault || name.empty()) key = "\x01" + name;
    state.files.emplace(key, std::move(main));
    return run_passes(state, source);
}

Assembly assemble_file(const std::string& path, const AssemblyOptions& options) {
    // Only a regular file: a pipe would wait for a writer, a device read on without end.
    InputFile in;
    std::string text;
    if (!in.open(path.c_str()) || !in.read_all(text)) {
        Assembly failed;
        failed.errors.push_back({path, 0, 0, "cannot read the file"});
        return failed;
    }
    return assemble_text(path, text, options);
}

std::string message_text(const AssemblyMessage& message, bool error) {
    std::string text = message.file;
    if (message.line > 0) {
        text += ':';
        text += std::to_string(message.line);
        text += ':';
        text += std::to_string(message.column);
    }
    text += error ? ": error: " : ": warning: ";
    text += message.text;
    if (!message.expansion.empty()) text += " (" + message.expansion + ")";
    return text;
}
