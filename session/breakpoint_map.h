#pragma once
#include <cstdint>

#include "cpu/memory_map.h"

// One byte per address, so that a run loop tests the next pc with one load
// however many breakpoints there are. Each byte counts the breakpoints at its
// address, so that a table holding an address twice still stops there after
// one of them is removed. Kept in step with the breakpoints as they are set
// and removed, never rebuilt for a run.
//
// Beside the counts, a stop byte per address is non-zero where the threaded
// loop must leave its fast path before the instruction: at a breakpoint, and
// where the instruction's own bytes may reach a device that reads for itself
// (the I/O page, the vectors) or wrap past $FFFF (from BELOW_IO_PAGE up). One
// test of it covers both. The second kind follows the memory map, derived
// again when the map has changed since.
class BreakpointMap {
public:
    BreakpointMap() { mark_outside_plain_memory(); }
    void add(uint16_t address) {
        ++counts_[address];
        stops_[address] |= AT_BREAKPOINT;
    }
    // Removes one breakpoint at the address; there must be one.
    void remove(uint16_t address) {
        if (--counts_[address] == 0) stops_[address] &= ~AT_BREAKPOINT;
    }
    bool contains(uint16_t address) const { return counts_[address] != 0; }
    const uint8_t* stop_bytes() const {
        if (map_version_ != memory_map_version()) mark_outside_plain_memory();
        return stops_;
    }

private:
    static constexpr uint8_t AT_BREAKPOINT = 1;
    static constexpr uint8_t OUTSIDE_PLAIN_MEMORY = 2;

    void mark_outside_plain_memory() const {
        for (unsigned address = 0; address < MEMORY_SIZE; ++address)
            stops_[address] = static_cast<uint8_t>((stops_[address] & AT_BREAKPOINT) |
                                                   fetch_leaves_plain_bytes[address] * OUTSIDE_PLAIN_MEMORY);
        map_version_ = memory_map_version();
    }

    uint8_t counts_[65536] = {};
    mutable uint8_t stops_[65536] = {};
    mutable unsigned map_version_ = 0;
};
