#pragma once
#include <cstdint>

#include "session/breakpoint_map.h"
#include "session/session_steps.h"
#include "session/session_stop.h"
#include "session/threaded_loop.h"

// The one instruction loop under every front end: the rules of SessionSteps,
// run on the threaded loop's fast path wherever an instruction stays in plain
// memory. Besides what SessionSteps asks of it, a front end says how often it
// wants a poll (poll_cycles, 0 for never) and gives poll() if it does.
template <class FrontEnd, bool watching>
SessionStop run_session(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max) {
    return run_threaded<FrontEnd, watching>(front_end, breakpoints, max);
}
