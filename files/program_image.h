#pragma once
#include <cstdint>
#include <vector>

#include "files/input_file.h"

// Program images: raw bytes in address order, no header.
constexpr long long MAX_IMAGE_LENGTH = 65535;

// Stores the file's bytes in file order from start on through mem_write,
// wrapping from $FFFF to $0000, and no more than the length that open
// reported. False after a read error; the bytes read before it stay stored.
bool load_image(InputFile& file, uint16_t start);

// The bytes of the inclusive range start..end through mem_read, upward with
// the wrap; an end one below the start selects nothing.
std::vector<uint8_t> read_image(uint16_t start, uint16_t end);
