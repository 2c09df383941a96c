#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "batch/loaded_code.h"
#include "session/symbol_table.h"

// A text file to write beside the tracefile.
struct CoverageListing {
    std::string path;
    std::string text;
};

// An lcov tracefile and the disassembly listings that its records name.
struct CoverageFiles {
    std::string tracefile;
    std::vector<CoverageListing> listings;
};

// The coverage of the loaded code by the per-address counts: for each
// source, one DA line per line that assembled an instruction, counting the
// executions of its instructions; for each image, its disassembly from the
// first byte on (a new line wherever execution began inside an instruction),
// written as listing_folder/NAME.dis after the image's file name, one DA line
// per listed instruction.
CoverageFiles coverage_files(const LoadedCode& code, const uint64_t* counts, const SymbolTable& symbols,
                             const std::string& listing_folder);
