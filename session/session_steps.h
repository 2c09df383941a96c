#pragma once
#include <cstdint>
#include <limits>
#include <optional>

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

// The rules of a run, one instruction at a time through execute_instruction.
// The front end is a compile-time policy, so that its choices cost nothing
// per instruction:
//   totals_cycles          add each instruction's count to total_cycles
//   stops_on_unrecognised  stop before an unrecognised opcode, or spin on it
//   limited                count instructions, for max and `executed`
//   after_instruction()    the keyboard's turn: true when the run ends
//   after_sync()           what the SYNC just executed means
// A run stops after an instruction on a watched write (when watching),
// before a breakpoint (a run started on one executes it first), on the end
// the front end asked for, then on the instruction limit (max, 0 for none).
// A watch is reported before a breakpoint, a breakpoint before the end.
// An unrecognised opcode or a refused SYNC that stops the run is not
// executed, counted or totalled: pc and instruction_cycles are as before it.
// The running total and the count left are public, so that a faster loop can
// keep them in registers and hand them over around each step.
template <class FrontEnd, bool watching>
class SessionSteps {
public:
    SessionSteps(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max)
        : total(static_cast<uint32_t>(machine.total_cycles)),
          left(max ? max : std::numeric_limits<uint64_t>::max()),
          front_end_(front_end),
          breakpoints_(breakpoints),
          limit_(left) {
        sync_waiting = false;
    }

    // Executes the instruction at machine.pc; the stop it ends the run on, if any.
    std::optional<SessionStop> step() {
        const uint16_t at = machine.pc;
        const uint16_t cycles_before = machine.instruction_cycles;
        const int recognised = execute_instruction();
        bool ended;
        if (!recognised || sync_waiting) [[unlikely]] {
            if (sync_waiting) {
                sync_waiting = false;
                const SyncEnd sync = front_end_.after_sync();
                if (sync == SyncEnd::refused) {
                    machine.pc = at;
                    machine.instruction_cycles = cycles_before;
                    return stop({.kind = SessionStop::sync, .pc = at});
                }
                ended = sync == SyncEnd::ended;
            } else {
                ended = front_end_.after_instruction();
                if constexpr (FrontEnd::stops_on_unrecognised)
                    return stop({.kind = SessionStop::unrecognised, .pc = at, .opcode = mem_peek(at)});
            }
        } else {
            ended = front_end_.after_instruction();
        }
        if constexpr (FrontEnd::totals_cycles) total += instruction_cycles_to_add();
        if constexpr (FrontEnd::limited) --left;
        if constexpr (watching) {
            if (watched_writes.seen) [[unlikely]]
                return stop(
                    {.kind = SessionStop::watch, .pc = machine.pc, .written = watched_writes.lowest, .writer = at});
        }
        return stop_after_instruction(ended);
    }

    // The stop before the instruction at machine.pc, ended meaning that the
    // front end asked for the end; none when the run goes on.
    std::optional<SessionStop> stop_after_instruction(bool ended) {
        if (breakpoints_.contains(machine.pc)) [[unlikely]]
            return stop({.kind = SessionStop::breakpoint, .pc = machine.pc});
        if (ended) [[unlikely]]
            return stop({.kind = SessionStop::escape, .pc = machine.pc});
        if constexpr (FrontEnd::limited) {
            if (left == 0) [[unlikely]]
                return stop({.kind = SessionStop::limit, .pc = machine.pc});
        }
        return std::nullopt;
    }

    SessionStop stop(SessionStop stop) const {
        if constexpr (FrontEnd::totals_cycles) machine.total_cycles = static_cast<int32_t>(total);
        stop.executed = limit_ - left;
        return stop;
    }

    uint32_t total;  // wraps as the 32-bit total does
    uint64_t left;   // instructions the limit still allows

private:
    FrontEnd& front_end_;
    const BreakpointMap& breakpoints_;
    uint64_t limit_;
};
