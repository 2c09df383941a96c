#pragma once
#include <cstdint>

// One byte per address, so that a run loop tests the next pc with one load
// however many breakpoints there are. Each byte counts the breakpoints at its
// address, so that a table holding an address twice still stops there after
// one of them is removed. Kept in step with the breakpoints as they are set
// and removed, never rebuilt for a run.
class BreakpointMap {
public:
    void add(uint16_t address) { ++counts_[address]; }
    // Removes one breakpoint at the address; there must be one.
    void remove(uint16_t address) { --counts_[address]; }
    bool contains(uint16_t address) const { return counts_[address] != 0; }

private:
    uint8_t counts_[65536] = {};
};
