#pragma once
#include <cstdint>
#include <cstring>

#include "cpu/opcode_table.h"

// One byte per address, so that a run loop tests the next pc with one load
// however many breakpoints there are. Each byte counts the breakpoints at its
// address, so that a table holding an address twice still stops there after
// one of them is removed. Kept in step with the breakpoints as they are set
// and removed, never rebuilt for a run.
//
// Beside the counts, a stop byte per address is non-zero where the threaded
// loop must leave its fast path before the instruction: at a breakpoint, and
// from BELOW_IO_PAGE up, where the instruction's own bytes may reach the I/O
// page or the vectors. One test of it covers both.
class BreakpointMap {
public:
    BreakpointMap() { std::memset(stops_ + BELOW_IO_PAGE, OUTSIDE_PLAIN_MEMORY, sizeof stops_ - BELOW_IO_PAGE); }
    void add(uint16_t address) {
        ++counts_[address];
        stops_[address] |= AT_BREAKPOINT;
    }
    // Removes one breakpoint at the address; there must be one.
    void remove(uint16_t address) {
        if (--counts_[address] == 0) stops_[address] &= ~AT_BREAKPOINT;
    }
    bool contains(uint16_t address) const { return counts_[address] != 0; }
    const uint8_t* stop_bytes() const { return stops_; }

private:
    static constexpr uint8_t AT_BREAKPOINT = 1;
    static constexpr uint8_t OUTSIDE_PLAIN_MEMORY = 2;

    uint8_t counts_[65536] = {};
    uint8_t stops_[65536] = {};
};
