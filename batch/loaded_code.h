#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "asm/assembly.h"
#include "formats/program_file.h"

// An instruction that a source line assembled.
struct SourceInstruction {
    uint32_t file;  // index into LoadedCode::files
    unsigned line;  // 1-based
    uint16_t address;
};

// A program file loaded without a source: its name and where its bytes went.
struct LoadedImage {
    std::string file;
    std::vector<StoredRange> stored;
};

// Where an address's code came from: a source's file and line, or an image.
struct CodePlace {
    static constexpr int32_t none = -1;
    int32_t file = none;   // index into LoadedCode::files
    unsigned line = 0;     // with a file
    int32_t image = none;  // index into LoadedCode::images, when no source line has the address
};

// The code a script and its command line loaded, in the order loaded, so
// that coverage and profiles can name the source lines behind addresses.
struct LoadedCode {
    std::vector<std::string> files;  // sources and the files they include, as absolute paths
    std::vector<SourceInstruction> instructions;
    std::vector<LoadedImage> images;

    // The instructions of an assembly made with its listing.
    void add_source(const Assembly& assembly);
    void add_image(const std::string& file, std::vector<StoredRange> stored);
    // An instruction that a script's line assembled; none for a script without a file.
    void add_script_line(const std::string& script, unsigned line, uint16_t address);
    // One place per address: a source line before an image, and the
    // latest of either where loads overlap.
    std::vector<CodePlace> places() const;
};
