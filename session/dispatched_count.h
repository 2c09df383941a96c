#pragma once
#include <cstddef>
#include <cstdint>

#include "cpu/machine_state.h"
#include "session/cycle_total.h"
#include "session/instruction_counting.h"
#include "session/profile_counter.h"

// The counts of a threaded run that counts (session/threaded_loop.h). Each
// instruction the run tries is noted once, before it runs: by the counting
// stub that dispatches it, or, for the run's first instruction, which goes
// to a step without a dispatch, as the run begins. A step never counts, so
// that the slow path costs a run that does not count what it always did.
// Coverage is counted as the instruction is noted. The profile needs the
// cycles of an instruction and PC and S after it, which only the next note
// finds, so each note goes into a trace with S and the cycles of the one
// before it, and the trace is counted when the run stops, its last
// instruction by the machine, and whenever it fills, all but its last. An
// instruction that the step refuses (an unrecognised opcode that ends the
// run, a refused SYNC) is taken back.
// One object for the process, as one run goes at a time: the stubs reach it
// without a register of their own.
class DispatchedCount {
public:
    // A run begins with the stops given (any stops may be given), at the
    // instruction at machine.pc, which goes to a step first.
    void begin(unsigned given) {
        counting_ = given & counting_stops;
        next_ = trace_;
        const uint16_t at = machine.pc;
        if (counting_ & coverage_stop) ++coverage_counts[at];
        if (counting_ & profile_stop)
            *next_++ = {at, machine.s, static_cast<int16_t>(machine.instruction_cycles), machine.memory[at]};
    }
    unsigned counting() const { return counting_; }

    // The stub's: the instruction at `at`, whose first byte is opcode, is
    // about to run; `at` and s are PC and S after the one noted before it,
    // which took cycles. False when the trace is full now, and must have
    // room made (make_room) before the next note.
    template <unsigned counting>
    bool noting(std::size_t at, uint8_t opcode, uint32_t cycles, unsigned s) {
        if constexpr ((counting & coverage_stop) != 0) ++coverage_counts[at];
        if constexpr ((counting & profile_stop) != 0) {
            Traced* const traced = next_;
            *traced = {static_cast<uint16_t>(at), static_cast<uint16_t>(s), static_cast<int16_t>(cycles), opcode};
            next_ = traced + 1;
            // The trace is aligned to its size, so its end is the first
            // address past it without those low bits.
            return reinterpret_cast<std::uintptr_t>(next_) % sizeof trace_ != 0;
        }
        return true;
    }

    // Counts all but the last instruction of the trace, which stays, first.
    [[gnu::noinline]] void make_room() {
        count_before(next_ - 1);
        trace_[0] = next_[-1];
        next_ = trace_ + 1;
    }

    // The instruction at `at`, noted last, was refused.
    void take_back(uint16_t at) {
        if (counting_ & coverage_stop) --coverage_counts[at];
        if (counting_ & profile_stop) --next_;
    }

    // The run stops: counts every instruction noted.
    void settle() {
        if (next_ != trace_) [[unlikely]]
            count_trace();
    }

private:
    using Traced = ProfileCounter::Traced;
    static constexpr std::size_t trace_length = 512;

    // Out of line, as every stop of the loop settles.
    [[gnu::noinline]] void count_trace() {
        const Traced& last = next_[-1];
        count_before(&last);
        profile_counter->count(last.at, last.opcode, instruction_cycles_to_add(), machine.pc, machine.s);
        next_ = trace_;
    }

    // Counts the instructions of the trace before `end`, each ended by the next.
    void count_before(const Traced* end) {
        profile_counter->count_traced(trace_, static_cast<std::size_t>(end - trace_));
    }

    unsigned counting_ = 0;
    alignas(trace_length * sizeof(Traced)) Traced trace_[trace_length];
    Traced* next_ = trace_;  // past the instruction noted last
};

inline DispatchedCount dispatched_count;
