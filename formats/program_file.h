#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/input_file.h"
#include "formats/output_file.h"

// Bytes stored from start on, wrapping from $FFFF to $0000.
struct StoredRange {
    uint16_t start;
    std::size_t length;
};

struct ProgramLoad {
    bool loaded = false;            // false: memory and registers unchanged
    std::string error;              // when not loaded: one line, e.g. "Bad record, line 12" or "File too long"
    unsigned bytes = 0;             // data bytes stored
    std::optional<uint16_t> entry;  // start address of a nonzero start record, shifted like the data; PC has been set to it
    std::vector<StoredRange> stored;  // where the bytes went, in the file's order
};

// Reads the whole open file and recognises its kind by content (raw, Motorola
// S-records, Intel HEX), checks all of it, and only then stores the bytes
// through mem_write. A file whose name (path or not) ends in a record
// extension (those of write_program_file) is records, whatever its first
// line. A raw image goes to address (0 when absent); a record file to its
// own addresses, or moved so that its lowest address lands on address.
ProgramLoad load_program_file(InputFile& file, std::string_view name, std::optional<uint16_t> address);

// Writes start..end (inclusive, upward with the wrap; an end one below the
// start selects nothing), read through mem_read exactly as a raw save reads
// them, into the open file in the format its name asks for: S-records for
// .s19 .s1 .srec .mot, Intel HEX for .hex .ihx .ihex (any case), raw
// otherwise. The data byte count, or nothing when writing failed.
std::optional<unsigned> write_program_file(OutputFile& file, const char* name, uint16_t start, uint16_t end);
