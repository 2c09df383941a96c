#pragma once
#include <cstdint>

#include "cpu/decoding_pages.h"
#include "cpu/instruction_set.h"
#include "cpu/machine_state.h"
#include "session/board.h"
#include "session/board_run.h"
#include "session/breakpoint_map.h"
#include "session/call_return.h"
#include "session/session_steps.h"
#include "session/session_stop.h"
#include "session/threaded_loop.h"

// One instruction at a time through SessionSteps, each step the chip's on a
// chip's run.
template <class FrontEnd, unsigned stops, const DecodingPages& pages>
SessionStop run_stepping(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max,
                         const CallReturn& call) {
    SessionSteps<FrontEnd, stops, pages> steps(front_end, breakpoints, max, call);
    for (;;) {
        if constexpr (RunsTheChip<FrontEnd>) {
            if (auto stop = front_end.step(steps)) return *stop;
        } else {
            if (auto stop = steps.step()) return *stop;
        }
    }
}

// The one instruction loop under every front end: the rules of SessionSteps,
// run on the threaded loop's fast path wherever an instruction stays in plain
// memory, counting too when the stops ask for it. A run to a call's return
// keeps to SessionSteps alone. Besides
// what SessionSteps asks of it, a front end says how often it wants a poll
// (poll_cycles, 0 for never) and gives poll() if it does.
template <class FrontEnd, unsigned stops, const DecodingPages& pages>
SessionStop run_session_on(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max,
                           const CallReturn& call) {
    if constexpr ((stops & return_stop) == 0)
        return run_threaded<FrontEnd, stops, pages>(front_end, breakpoints, max);
    else
        return run_stepping<FrontEnd, stops, pages>(front_end, breakpoints, max, call);
}

// The loop of the session's instruction set, chosen once for the run. The
// data sheet's set runs the chip (session/board_run.h), on the machine's
// board when it has one; a board always runs that set.
template <class FrontEnd, unsigned stops>
SessionStop run_session(FrontEnd& front_end, Board* board, const BreakpointMap& breakpoints, uint64_t max,
                        const CallReturn& call = {}) {
    if (!board && instruction_set != InstructionSet::datasheet)
        return run_session_on<FrontEnd, stops, decoding_pages>(front_end, breakpoints, max, call);
    const int32_t total_at_start = machine.total_cycles;
    ChipFrontEnd<FrontEnd> chip(front_end, board);
    using Chip = ChipFrontEnd<FrontEnd>;
    // The threaded loop's counts come from its dispatch, which a board's
    // single steps around its interrupts and ticks do not go through: a board
    // counts one instruction at a time.
    const SessionStop stop =
        (stops & counting_stops) != 0 && board
            ? run_stepping<Chip, stops, datasheet_decoding_pages>(chip, breakpoints, max, call)
            : run_session_on<Chip, stops, datasheet_decoding_pages>(chip, breakpoints, max, call);
    chip.sync(static_cast<uint32_t>(machine.total_cycles));
    if constexpr (!FrontEnd::totals_cycles) machine.total_cycles = total_at_start;
    return stop;
}
