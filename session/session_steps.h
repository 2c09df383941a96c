#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "cpu/decoding_pages.h"
#include "cpu/execute.h"
#include "cpu/key_wait.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/write_watch.h"
#include "session/breakpoint_map.h"
#include "session/call_return.h"
#include "session/cycle_total.h"
#include "session/dispatched_count.h"
#include "session/instruction_counting.h"
#include "session/session_stop.h"

// What a SYNC comes to for a front end: refused (the run stops on it, as if
// it had not run), or gone on from, possibly with the run ended by Esc.
enum class SyncEnd { refused, resumed, ended };

// The stops that a run may test after every instruction besides breakpoints,
// chosen at compile time so that a run without them pays nothing for them.
constexpr unsigned watch_stop = 1;   // a write into a watched range
constexpr unsigned input_stop = 2;   // a keyboard status read that found no key, and none queued to latch
constexpr unsigned return_stop = 4;  // a called routine's return (session/call_return.h)
// (and the counting stops of session/instruction_counting.h, which never end a run)
// The watch, input and counting stops given when the run starts rather than
// here: the threaded loop's slow path tests the first two, and its entry
// chooses how it dispatches by the counting ones, so that the loop is
// compiled once whatever stops a run asks for, and pays for the choice only
// there.
constexpr unsigned stops_given = 32;

// The rules of a run, one instruction at a time through execute_instruction.
// The front end is a compile-time policy, as are the stops, so that their
// choices cost nothing per instruction:
//   totals_cycles          add each instruction's count to total_cycles
//   stops_on_unrecognised  stop before an unrecognised opcode, or spin on it
//   limited                count instructions, for max and `executed`
//   after_instruction()    the keyboard's turn: true when the run ends
//   after_sync()           what the SYNC just executed means
// A run stops after an instruction on a watched write, on a wait for a key,
// on the call's return (each when asked for in stops), before a breakpoint
// (a run started on one executes it first), on the end the front end asked
// for, then on the instruction limit (max, 0 for none), and reports the
// first of these in that order.
// An unrecognised opcode or a refused SYNC that stops the run is not
// executed, counted or totalled: pc and instruction_cycles are as before it.
// With stops_given, the stops are those the constructor is given.
// The pages are those of one instruction set, so a step never tests it. The
// running total and the count left are public, so that a faster loop can
// keep them in registers and hand them over around each step. Such a loop
// counts as it dispatches (dispatched_count), so a run with stops_given
// counts nothing itself: it begins those counts with the counting stops
// given, takes back the count of an instruction it refuses and settles them
// when it stops.
template <class FrontEnd, unsigned stops, const DecodingPages& pages>
class SessionSteps {
public:
    SessionSteps(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max, const CallReturn& call,
                 unsigned given = 0)
        : total(static_cast<uint32_t>(machine.total_cycles)),
          left(max ? max : std::numeric_limits<uint64_t>::max()),
          front_end_(front_end),
          breakpoints_(breakpoints),
          limit_(left),
          returning_(call),
          given_(given) {
        static_assert((stops & stops_given) == 0 ||
                      (stops & (watch_stop | input_stop | return_stop | counting_stops)) == 0);
        sync_waiting = false;
        if constexpr ((stops & stops_given) != 0) dispatched_count.begin(given);
    }

    // Executes the instruction at machine.pc; the stop it ends the run on, if any.
    std::optional<SessionStop> step() {
        const uint16_t at = machine.pc;
        const uint16_t cycles_before = machine.instruction_cycles;
        [[maybe_unused]] const uint8_t opcode = (stops & profile_stop) != 0 ? machine.memory[at] : uint8_t{0};
        const int recognised = execute_instruction<pages>();
        bool ended;
        if (!recognised || sync_waiting) [[unlikely]] {
            if (sync_waiting) {
                sync_waiting = false;
                const SyncEnd sync = front_end_.after_sync();
                if (sync == SyncEnd::refused) {
                    machine.pc = at;
                    machine.instruction_cycles = cycles_before;
                    if constexpr ((stops & stops_given) != 0) dispatched_count.take_back(at);
                    return stop({.kind = SessionStop::sync, .pc = at});
                }
                ended = sync == SyncEnd::ended;
            } else {
                ended = front_end_.after_instruction();
                if constexpr (FrontEnd::stops_on_unrecognised) {
                    if constexpr ((stops & stops_given) != 0) dispatched_count.take_back(at);
                    const uint8_t opcode = mem_peek(at);
                    const bool prefixed = opcode == 0x10 || opcode == 0x11;
                    return stop({.kind = SessionStop::unrecognised,
                                 .pc = at,
                                 .opcode = opcode,
                                 .after_prefix = prefixed ? mem_peek(static_cast<uint16_t>(at + 1)) : uint8_t{0}});
                }
            }
        } else {
            ended = front_end_.after_instruction();
        }
        if constexpr (FrontEnd::totals_cycles) total += instruction_cycles_to_add();
        if constexpr (FrontEnd::limited) --left;
        count_executed(stops & counting_stops, at, opcode);
        if constexpr (may_stop_on(watch_stop)) {
            if (watched_writes.seen && stops_on(watch_stop)) [[unlikely]]
                return stop(
                    {.kind = SessionStop::watch, .pc = machine.pc, .written = watched_writes.lowest, .writer = at});
        }
        if constexpr (may_stop_on(input_stop)) {
            // The front end has had its turn, so a key still queued is latched by now.
            if (key_wait_note.seen && stops_on(input_stop)) [[unlikely]] {
                key_wait_note.seen = false;
                if (machine.key_ready == 0) return stop({.kind = SessionStop::input, .pc = machine.pc, .reader = at});
            }
        }
        if constexpr ((stops & return_stop) != 0) {
            if (call_returned(returning_)) [[unlikely]]
                return stop({.kind = SessionStop::returned, .pc = machine.pc});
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
            if (left == 0) [[unlikely]] {
                if (held_back == 0) return stop({.kind = SessionStop::limit, .pc = machine.pc});
                left = release_held_back();
            }
        }
        return std::nullopt;
    }

    SessionStop stop(SessionStop stop) const {
        if constexpr ((stops & stops_given) != 0) dispatched_count.settle();
        if constexpr (FrontEnd::totals_cycles) machine.total_cycles = static_cast<int32_t>(total);
        stop.executed = limit_ - left - held_back;
        return stop;
    }

    uint32_t total;  // wraps as the 32-bit total does
    uint64_t left;   // instructions the limit still allows
    // Instructions of the limit that the front end keeps out of left for a
    // while, so that left runs out where it wants a look (session/board_run.h).
    uint64_t held_back = 0;
    uint64_t release_held_back() { return std::exchange(held_back, 0); }

private:
    static constexpr bool may_stop_on(unsigned stop) { return (stops & (stop | stops_given)) != 0; }
    bool stops_on(unsigned stop) const {
        if constexpr ((stops & stops_given) != 0) return (given_ & stop) != 0;
        return true;
    }

    FrontEnd& front_end_;
    const BreakpointMap& breakpoints_;
    uint64_t limit_;
    const CallReturn returning_;  // a copy that memory stores cannot alias, kept in registers
    const unsigned given_;        // with stops_given, the stops of the run
};
