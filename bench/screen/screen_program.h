#pragma once
#include <cstdint>
#include <vector>

// The program that the screen benchmark loads at $1000: count_loop with
// enough passes that a run takes about a second, ending at its BRA * at
// $101D, and at $1020 the same loop without an end, whose last branch goes
// back to its start, for pressing Esc into.

constexpr uint16_t ending_start = 0x1000;
constexpr uint16_t ending_stop = 0x101D;
constexpr uint16_t endless_start = 0x1020;

// Instructions from $1000 to the stop at $101D.
extern const int64_t ending_instructions;

std::vector<uint8_t> screen_program();

// The image's file name in the directory that the binaries start in.
inline constexpr const char* screen_program_file = "screen_loop.bin";
