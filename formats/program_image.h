#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Program images: raw bytes in address order, no header.
constexpr long long MAX_IMAGE_LENGTH = 65535;

// Stores the bytes in order from start on through mem_write, wrapping from
// $FFFF to $0000.
void store_image(const uint8_t* bytes, std::size_t size, uint16_t start);

// The bytes of the inclusive range start..end through mem_read, upward with
// the wrap; an end one below the start selects nothing.
std::vector<uint8_t> read_image(uint16_t start, uint16_t end);
