#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/program_records.h"

// Motorola S-records: S0 header, S1/S2/S3 data with 2-, 3- and 4-byte
// addresses, S5/S6 record counts, S7/S8/S9 start addresses.

// True when the line (without its line end) is one well-formed S-record of
// a known type: hex pairs, byte count and checksum right.
bool is_s_record(std::string_view line);

// Every line checked: data only at $0000-$FFFF, counts equal to the data
// records before them, start addresses at most $FFFF.
RecordsRead read_s_records(std::string_view text);

// S0 holding the header, S1 data records, the S5 count and an S9 holding the
// start address, one record a line.
std::string write_s_records(std::string_view header, uint16_t start, const std::vector<uint8_t>& bytes);
