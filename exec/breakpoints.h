#pragma once
#include <cstdint>

#include "session/breakpoint_map.h"

constexpr int BREAKPOINT_CAPACITY = 8;

// The user's breakpoints in the order they were added; entries from count on
// are free. The same address may stand more than once.
struct BreakpointTable {
    uint16_t addresses[BREAKPOINT_CAPACITY] = {};
    int count = 0;
};

extern BreakpointTable breakpoint_table;

// The session's map of the table's entries, made when a run starts.
BreakpointMap breakpoint_map(const BreakpointTable& table);
