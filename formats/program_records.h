#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A program as the record formats carry it, whatever their text looks like.

// Bytes for address, address + 1, ...; a run never passes $FFFF.
struct DataRun {
    uint16_t address;
    std::vector<uint8_t> bytes;
};

struct ProgramRecords {
    std::vector<DataRun> runs;      // in file order: where runs overlap, the later one wins
    std::optional<uint16_t> start;  // the last start record's address, zero included
};

// A record file's text read: the program, or the first malformed line.
struct RecordsRead {
    ProgramRecords program;
    unsigned bad_line = 0;  // 1-based; 0 when every line was well formed
};

// Data bytes per record in the files we write.
constexpr std::size_t SAVED_RECORD_LENGTH = 16;

// The bytes of start, start + 1, ... cut into runs of SAVED_RECORD_LENGTH
// and at the wrap from $FFFF to $0000, so that no record's addresses wrap.
std::vector<DataRun> runs_for_saving(uint16_t start, const std::vector<uint8_t>& bytes);
