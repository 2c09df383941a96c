/*
 * Collects where loaded code came from and resolves it to one place per address. The add methods
 * append to the lists in load order, and places replays these lists so that later entries
 * overwrite earlier ones. File numbers are positions in files, so entries there must not be moved
 * or removed.
 */
#include "batch/loaded_code.h"

#include <algorithm>
#include <filesystem>

namespace {

// Normalizing makes "src/../a.asm" and "a.asm" share one entry. If no absolute path can be made,
// the name is kept as given.
uint32_t file_index(std::vector<std::string>& files, const std::string& name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(name, error);
    const std::string absolute = error ? name : path.lexically_normal().string();
    auto found = std::find(files.begin(), files.end(), absolute);
    if (found != files.end()) return static_cast<uint32_t>(found - files.begin());
    files.push_back(absolute);
    return static_cast<uint32_t>(files.size() - 1);
}

}  // namespace

void LoadedCode::add_source(const Assembly& assembly) {
    // Consecutive lines mostly come from one file, whose name is made absolute once.
    const std::string* last_name = nullptr;
    uint32_t last_index = 0;
    for (const ListedLine& listed : assembly.listing) {
        // Lines without an address, bytes or cycles are not instructions.
        if (!listed.address || listed.bytes.empty() || listed.cycles.empty()) continue;
        if (!last_name || *last_name != listed.file) {
            last_name = &listed.file;
            last_index = file_index(files, listed.file);
        }
        instructions.push_back({last_index, listed.line, *listed.address});
    }
}

void LoadedCode::add_script_line(const std::string& script, unsigned line, uint16_t address) {
    std::error_code error;
    if (std::filesystem::is_regular_file(script, error)) instructions.push_back({file_index(files, script), line, address});
}

void LoadedCode::add_image(const std::string& file, std::vector<StoredRange> stored) {
    images.push_back({file, std::move(stored)});
}

std::vector<CodePlace> LoadedCode::places() const {
    // One entry for each 16-bit address, so any uint16_t is a valid index.
    std::vector<CodePlace> places(0x10000);
    for (std::size_t k = 0; k < images.size(); ++k)
        for (const StoredRange& range : images[k].stored)
            for (std::size_t n = 0; n < range.length; ++n)
                places[static_cast<uint16_t>(range.start + n)] = {.image = static_cast<int32_t>(k)};
    // Runs after the images so that source lines win; the assignment also resets the image to
    // none. Just the instruction's first address is marked.
    for (const SourceInstruction& instruction : instructions)
        places[instruction.address] = {.file = static_cast<int32_t>(instruction.file), .line = instruction.line};
    return places;
}
