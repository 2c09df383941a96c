/*
 * Builds a coverage tracefile in the lcov format, and the disassembly listings it refers to, from
 * execution counts indexed by address. Assembled code is reported against its own source lines; a
 * loaded image has none, so its bytes are disassembled and the listing serves as its source.
 * Everything is returned as text, with no file written here. Memory is read at the time of the
 * call, so a program that changed its own code is listed as it then stands.
 */
#include "batch/coverage_file.h"

#include <filesystem>
#include <map>
#include <set>

#include "batch/batch_text.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"

namespace {

// SF, DA, LF, LH and end_of_record for the lines' counts.
std::string record_text(const std::string& source, const std::map<unsigned, uint64_t>& counts) {
    // Counts of {3: 5, 4: 0} give DA:3,5 and DA:4,0, then LF:2 for the lines found and LH:1 for
    // those hit.
    std::string text = "SF:" + source + '\n';
    std::size_t hit = 0;
    for (const auto& [line, count] : counts) {
        text += "DA:" + std::to_string(line) + ',' + std::to_string(count) + '\n';
        hit += count != 0;
    }
    text += "LF:" + std::to_string(counts.size()) + "\nLH:" + std::to_string(hit) + "\nend_of_record\n";
    return text;
}

// Execution that begins inside an instruction's bytes makes a line of its own there.
std::size_t listed_length(const uint64_t* counts, uint16_t address, std::size_t length, std::size_t left) {
    // For a three-byte instruction at $1000 with a count at $1001 the result is 1, so the next
    // line starts at $1001. The search stays within the range, and the address wraps from $FFFF to
    // 0 as the machine's does.
    for (std::size_t k = 1; k < length && k < left; ++k)
        if (counts[static_cast<uint16_t>(address + k)]) return k;
    return length;
}

// One listing line per instruction of the image, and the counts of their lines.
std::string image_listing(const LoadedImage& image, const uint64_t* counts, const SymbolTable& symbols,
                          std::map<unsigned, uint64_t>& line_counts) {
    std::string text;
    // Numbering runs on across the ranges, since they share one listing; each line of text must
    // match one increment, or the counts would point at the wrong lines.
    unsigned line = 0;
    for (const StoredRange& range : image.stored) {
        for (std::size_t n = 0; n < range.length;) {
            const uint16_t address = static_cast<uint16_t>(range.start + n);
            const ListingLine listed = disassemble_instruction(machine.memory, address);
            // Direct operands are resolved with the present DP, which may differ from its value
            // when the instruction ran.
            text += listing_line_text(listed, symbols, static_cast<uint8_t>(machine.dp)) + '\n';
            // Stored even when the count is 0, so that code never reached appears as missed.
            line_counts[++line] = counts[address];
            n += listed_length(counts, address, static_cast<std::size_t>(listed.length), range.length - n);
        }
    }
    return text;
}

// NAME.dis after the image's base name, made unique among the listings.
std::string listing_path(const std::string& folder, const std::string& image, std::set<std::string>& taken) {
    const std::string base = std::filesystem::path(image).filename().string();
    std::string name = base + ".dis";
    // Two images named a.bin from different folders give a.bin.dis and a.bin-2.dis.
    for (int k = 2; taken.count(name); ++k) name = base + '-' + std::to_string(k) + ".dis";
    taken.insert(name);
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(folder) / name, error);
    // If the absolute path cannot be formed, the path as given is used.
    return (error ? std::filesystem::path(folder) / name : path.lexically_normal()).string();
}

}  // namespace

CoverageFiles coverage_files(const LoadedCode& code, const uint64_t* counts, const SymbolTable& symbols,
                             const std::string& listing_folder) {
    // One map per source file, in the order of code.files, which instruction.file indexes.
    // Instructions on the same line add up: two that ran 3 times each give 6. Adding a 0 still
    // creates the entry, so lines that never ran are reported.
    std::vector<std::map<unsigned, uint64_t>> source_counts(code.files.size());
    for (const SourceInstruction& instruction : code.instructions)
        source_counts[instruction.file][instruction.line] += counts[instruction.address];
    CoverageFiles files;
    for (std::size_t k = 0; k < code.files.size(); ++k)
        if (!source_counts[k].empty()) files.tracefile += record_text(code.files[k], source_counts[k]);
    std::set<std::string> taken;
    for (const LoadedImage& image : code.images) {
        std::map<unsigned, uint64_t> line_counts;
        CoverageListing listing{listing_path(listing_folder, image.file, taken),
                                image_listing(image, counts, symbols, line_counts)};
        // An image with no stored bytes has no lines and gets neither record nor listing, though
        // its name stays taken.
        if (line_counts.empty()) continue;
        // The record needs listing.path, so it must be made before the listing is moved away.
        files.tracefile += record_text(listing.path, line_counts);
        files.listings.push_back(std::move(listing));
    }
    return files;
}
