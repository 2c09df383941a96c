#pragma once
#include <cstdint>

// Watched addresses: a write into one is noted (the same value as memory
// held counts too), so that a batch run can stop after the instruction that
// wrote. Watching lowers write_limit to the lowest watched address, so only
// writes from there up take the out-of-line path that looks here.
struct WatchedWrites {
    uint8_t marked[65536] = {};
    bool seen = false;        // a watched address was written since the last forget_watched_writes
    uint16_t lowest = 0;      // the lowest watched address written, when seen
};

extern WatchedWrites watched_writes;

// Marks an inclusive range (first <= last) and lowers write_limit to cover it.
void watch_writes(uint16_t first, uint16_t last);
// Unmarks every address and puts write_limit back to the lowest device.
void unwatch_all_writes();
// Clears the note of what was written.
void forget_watched_writes();

inline void note_if_watched(uint16_t address) {
    if (!watched_writes.marked[address]) return;
    if (!watched_writes.seen || address < watched_writes.lowest) watched_writes.lowest = address;
    watched_writes.seen = true;
}
