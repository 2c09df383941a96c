#include "screen_program.h"

#include "workloads.h"

namespace {

// The outer count (LDU's operand): 4,096 passes of 98,308 instructions.
constexpr uint16_t passes = 0x1000;
constexpr int64_t instructions_per_pass = 1 + 16384 * 6 + 3;

}  // namespace

const int64_t ending_instructions = 1 + passes * instructions_per_pass;

std::vector<uint8_t> screen_program() {
    std::vector<uint8_t> ending = count_loop.program;
    ending[1] = static_cast<uint8_t>(passes >> 8);
    ending[2] = static_cast<uint8_t>(passes & 0xFF);

    // Every branch is relative and the one store absolute, so the copy runs
    // the same wherever it stands; only BRA * becomes a branch to the copy's
    // start, back over the whole program.
    std::vector<uint8_t> endless = ending;
    constexpr int offset_of_stop = ending_stop - ending_start;
    endless[offset_of_stop + 1] = static_cast<uint8_t>(-(offset_of_stop + 2));

    std::vector<uint8_t> image = ending;
    image.resize(endless_start - ending_start, 0x12);  // NOP between the two
    image.insert(image.end(), endless.begin(), endless.end());
    return image;
}
