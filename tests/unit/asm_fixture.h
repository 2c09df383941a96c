/*
 * Shared helpers for the assembler tests: assemble() turns a source string into an Assembly, and
 * the others flatten its bytes or errors into one value, so that a failed comparison prints the
 * whole difference.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "asm/assembly.h"

// Every byte the assembly stored, in the order of the source.
inline std::vector<uint8_t> stored_bytes(const Assembly& assembly) {
    std::vector<uint8_t> bytes;
    for (const ByteRun& run : assembly.runs) bytes.insert(bytes.end(), run.bytes.begin(), run.bytes.end());
    return bytes;
}

inline std::string hex_bytes(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Holds a blank, two hex digits and the terminating null.
    char pair[4];
    for (uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", byte);
        text += pair;
    }
    return text;
}

inline std::string all_errors(const Assembly& assembly) {
    std::string text;
    for (const AssemblyMessage& error : assembly.errors) text += message_text(error, true) + "\n";
    return text;
}

inline Assembly assemble(const std::string& source, const AssemblyOptions& options = {}) {
    return assemble_text("test.asm", source, options);
}
