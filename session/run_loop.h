#pragma once
#include <cstdint>

#include "cpu/decoding_pages.h"
#include "session/breakpoint_map.h"
#include "session/call_return.h"
#include "session/session_steps.h"
#include "session/session_stop.h"
#include "session/threaded_loop.h"

// The one instruction loop under every front end: the rules of SessionSteps,
// run on the threaded loop's fast path wherever an instruction stays in plain
// memory, counting too when the stops ask for it. A run to a call's return
// keeps to SessionSteps alone. Besides
// what SessionSteps asks of it, a front end says how often it wants a poll
// (poll_cycles, 0 for never) and gives poll() if it does.
template <class FrontEnd, unsigned stops, const DecodingPages& pages>
SessionStop run_session_on(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max,
                           const CallReturn& call) {
    if constexpr ((stops & return_stop) == 0) {
        return run_threaded<FrontEnd, stops, pages>(front_end, breakpoints, max);
    } else {
        SessionSteps<FrontEnd, stops, pages> steps(front_end, breakpoints, max, call);
        for (;;)
            if (auto stop = steps.step()) return *stop;
    }
}

// The loop in the session's instruction set, chosen once for the run.
template <class FrontEnd, unsigned stops>
SessionStop run_session(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max,
                        const CallReturn& call = {}) {
    return with_active_pages([&]<const DecodingPages& pages>() {
        return run_session_on<FrontEnd, stops, pages>(front_end, breakpoints, max, call);
    });
}
