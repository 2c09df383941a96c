#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/program_records.h"

// Intel HEX: type 00 data, 01 end of file, 02 and 04 extended segment and
// linear addresses, 03 and 05 start addresses.

// True when the line (without its line end) is one well-formed Intel HEX
// record of a known type: hex pairs, byte count and checksum right.
bool is_intel_hex_record(std::string_view line);

// Every line up to the end record checked (what follows it is not read; a
// missing one is no fault): data and start addresses at $0000-$FFFF.
RecordsRead read_intel_hex(std::string_view text);

// Type 00 data records, then the end record, one record a line.
std::string write_intel_hex(uint16_t start, const std::vector<uint8_t>& bytes);
