#pragma once
#include <cstdint>

constexpr int BREAKPOINT_CAPACITY = 8;

// The user's breakpoints in the order they were added; entries from count on
// are free. The same address may stand more than once.
struct BreakpointTable {
    uint16_t addresses[BREAKPOINT_CAPACITY] = {};
    int count = 0;
};

extern BreakpointTable breakpoint_table;

// One byte per address, made from the table when a run starts, so that the
// run loop tests the next pc with one compare instead of a scan of the table.
class BreakpointMap {
public:
    explicit BreakpointMap(const BreakpointTable& table);
    bool contains(uint16_t address) const { return marked_[address] != 0; }

private:
    uint8_t marked_[65536] = {};
};
