#pragma once
#include <cstdint>
#include <limits>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/write_watch.h"
#include "session/breakpoint_map.h"
#include "session/cycle_total.h"
#include "session/session_stop.h"

// What a SYNC comes to for a front end: refused (the run stops on it, as if
// it had not run), or gone on from, possibly with the run ended by Esc.
enum class SyncEnd { refused, resumed, ended };

// The one instruction loop under every front end. The front end is a
// compile-time policy, so that its choices cost nothing per instruction:
//   totals_cycles          add each instruction's count to total_cycles
//   stops_on_unrecognised  stop before an unrecognised opcode, or spin on it
//   limited                count instructions, for max and `executed`
//   after_instruction()    the keyboard's turn: true when the run ends
//   after_sync()           what the SYNC just executed means
// The loop stops after an instruction on a watched write (when watching),
// before a breakpoint (a run started on one executes it first), on the end
// the front end asked for, then on the instruction limit (max, 0 for none).
// A watch is reported before a breakpoint, a breakpoint before the end.
// An unrecognised opcode or a refused SYNC that stops the run is not
// executed, counted or totalled: pc and instruction_cycles are as before it.
// The cycle total and the count left live in registers until the run stops.
// The pages are those of one instruction set, so the loop never tests it.
template <class FrontEnd, bool watching, const DecodingPages& pages>
SessionStop run_session_on(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max) {
    const uint64_t limit = max ? max : std::numeric_limits<uint64_t>::max();
    uint64_t left = limit;
    auto total = static_cast<uint32_t>(machine.total_cycles);
    uint16_t cycles = machine.instruction_cycles;  // the last instruction's, to put back under a refused SYNC
    auto stop = [&](SessionStop stop) {
        if constexpr (FrontEnd::totals_cycles) machine.total_cycles = static_cast<int32_t>(total);
        stop.executed = limit - left;
        return stop;
    };
    sync_waiting = false;
    for (;;) {
        const uint16_t at = machine.pc;
        const int recognised = execute_instruction<pages>();
        bool ended;
        if (!recognised || sync_waiting) [[unlikely]] {
            if (sync_waiting) {
                sync_waiting = false;
                const SyncEnd sync = front_end.after_sync();
                if (sync == SyncEnd::refused) {
                    machine.pc = at;
                    machine.instruction_cycles = cycles;
                    return stop({.kind = SessionStop::sync, .pc = at});
                }
                ended = sync == SyncEnd::ended;
            } else {
                ended = front_end.after_instruction();
                if constexpr (FrontEnd::stops_on_unrecognised)
                    return stop({.kind = SessionStop::unrecognised, .pc = at, .opcode = mem_peek(at)});
            }
        } else {
            ended = front_end.after_instruction();
        }
        if constexpr (FrontEnd::totals_cycles) {
            cycles = machine.instruction_cycles;
            total += instruction_cycles_to_add();
        }
        if constexpr (FrontEnd::limited) --left;
        if constexpr (watching) {
            if (watched_writes.seen) [[unlikely]]
                return stop(
                    {.kind = SessionStop::watch, .pc = machine.pc, .written = watched_writes.lowest, .writer = at});
        }
        if (breakpoints.contains(machine.pc)) [[unlikely]]
            return stop({.kind = SessionStop::breakpoint, .pc = machine.pc});
        if (ended) [[unlikely]]
            return stop({.kind = SessionStop::escape, .pc = machine.pc});
        if constexpr (FrontEnd::limited) {
            if (left == 0) [[unlikely]]
                return stop({.kind = SessionStop::limit, .pc = machine.pc});
        }
    }
}

// The loop in the session's instruction set, chosen once for the run.
template <class FrontEnd, bool watching>
SessionStop run_session(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max) {
    return with_active_pages([&]<const DecodingPages& pages>() {
        return run_session_on<FrontEnd, watching, pages>(front_end, breakpoints, max);
    });
}
