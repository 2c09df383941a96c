#pragma once
#include "session/breakpoint_map.h"
#include "session/key_queue.h"
#include "session/watch_ranges.h"

// What a front end sets around the one machine (the global `machine`) for its
// runs: breakpoints, watched ranges, keys given ahead and whether a wait for a
// key with none left to give stops a run. Symbols stay with the script that
// reads them.
struct MachineSession {
    BreakpointMap breakpoints;
    WatchRanges watches;
    KeyQueue keys;
    bool break_on_input = false;
};
