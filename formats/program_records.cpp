/*
 * Cuts a block of bytes into record-sized runs with their addresses.
 */
#include "formats/program_records.h"

#include <algorithm>

std::vector<DataRun> runs_for_saving(uint16_t start, const std::vector<uint8_t>& bytes) {
    std::vector<DataRun> runs;
    uint16_t address = start;
    for (std::size_t taken = 0; taken < bytes.size();) {
        // The third limit is the room up to $FFFF: 20 bytes from $FFF8 become 8 there and 12 at
        // $0000.
        std::size_t length = std::min({SAVED_RECORD_LENGTH, bytes.size() - taken, std::size_t{0x10000} - address});
        auto first = bytes.begin() + static_cast<std::ptrdiff_t>(taken);
        runs.push_back({address, std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(length))});
        address = static_cast<uint16_t>(address + length);
        taken += length;
    }
    return runs;
}
