/*
 * Converts the nine registers to and from fourteen byte values, with a carriage return put before
 * each value $0A. Encoding and decoding must keep the same register order. Reading fills a buffer
 * sized for the longest encoding, then lets the decoder judge whether enough arrived.
 */
#include "formats/machine_state_file.h"

#include <initializer_list>

#include "cpu/big_endian.h"

namespace {

constexpr uint8_t LINE_FEED = 0x0A;
constexpr uint8_t CARRIAGE_RETURN = 0x0D;

}  // namespace

std::vector<uint8_t> encode_machine_state(const MachineState& state) {
    std::vector<unsigned> values = {state.cc, state.a, state.b, state.dp};
    for (unsigned word : {state.x, state.y, state.u, state.s, state.pc}) {
        values.push_back(word >> 8);
        values.push_back(word & 0xFF);
    }
    std::vector<uint8_t> bytes;
    for (unsigned value : values) {
        if (value == LINE_FEED) bytes.push_back(CARRIAGE_RETURN);
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

bool decode_machine_state(const uint8_t* bytes, std::size_t size, MachineState& state) {
    uint16_t values[MACHINE_STATE_VALUES];
    int count = 0;
    for (std::size_t i = 0; i < size && count < MACHINE_STATE_VALUES; ++i) {
        // Only a carriage return directly before a line feed is dropped: the values $0D, $0A are
        // stored as 0D 0D 0A, and the first 0D is kept as a value.
        if (bytes[i] == CARRIAGE_RETURN && i + 1 < size && bytes[i + 1] == LINE_FEED) ++i;
        values[count++] = bytes[i];
    }
    // Checked before the first assignment, so a short file leaves state whole.
    if (count < MACHINE_STATE_VALUES) return false;
    state.cc = values[0];
    state.a = values[1];
    state.b = values[2];
    state.dp = values[3];
    uint16_t* const words[] = {&state.x, &state.y, &state.u, &state.s, &state.pc};
    for (int w = 0; w < 5; ++w) *words[w] = word_from_bytes(values[4 + 2 * w], values[5 + 2 * w]);
    return true;
}

bool read_machine_state(InputFile& file, MachineState& state) {
    uint8_t bytes[MAX_MACHINE_STATE_FILE];
    std::size_t size = 0;
    while (size < sizeof bytes) {
        long got = file.read(bytes + size, sizeof bytes - size);
        if (got <= 0) break;
        size += static_cast<std::size_t>(got);
    }
    return decode_machine_state(bytes, size, state);
}
