/*
 * Decides by extension whether a file is a source, assembles it with the shared source_pragmas,
 * and puts the result into the emulated machine. load_source assembles completely before it
 * touches memory or PC; the caller can then pass the returned assembly to add_symbols or
 * first_error_text.
 */
#include "asm/source_program.h"

#include <cctype>

#include "cpu/instruction_set.h"
#include "cpu/machine_state.h"
#include "formats/program_image.h"

bool is_source_name(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    // The dot is sought after the last slash, so a folder such as "old.asm/readme" does not count
    // as an extension.
    std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(base.substr(dot + 1));
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* source : {"asm", "s", "a09", "s09", "6809"})
        if (extension == source) return true;
    return false;
}

std::vector<std::string> source_pragmas;

SourceLoad load_source(const std::string& path, std::optional<uint16_t> origin, bool listing) {
    AssemblyOptions options;
    options.origin = origin;
    options.listing = listing;
    options.pragmas = source_pragmas;
    options.specified_set_only = instruction_set == InstructionSet::specified;
    SourceLoad load{assemble_file(path, options)};
    // Must stay ahead of the first store_image: memory and PC are then unchanged and bytes remains
    // 0.
    if (!load.assembly.errors.empty()) return load;
    for (const ByteRun& run : load.assembly.runs) {
        store_image(run.bytes.data(), run.bytes.size(), run.address);
        load.bytes += static_cast<unsigned>(run.bytes.size());
    }
    if (load.assembly.start) machine.pc = *load.assembly.start;
    return load;
}

void add_symbols(const Assembly& assembly, SymbolTable& table) {
    for (const auto& [name, value] : assembly.symbols) table.define(name, static_cast<uint16_t>(value));
}

std::string first_error_text(const Assembly& assembly) {
    // Call it only when there are errors, since front() of an empty vector is undefined.
    return "Error in line " + std::to_string(assembly.errors.front().line);
}
