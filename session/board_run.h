#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include "cpu/decoding_pages.h"
#include "cpu/interrupts.h"
#include "cpu/machine_state.h"
#include "session/board.h"
#include "session/breakpoint_map.h"
#include "session/run_loop.h"
#include "session/session_steps.h"
#include "session/session_stop.h"

// A run on a board: the session loop of run_loop.h in pieces, with the
// chip's interrupts between them. While every line is quiet, the processor
// runs and the timer is not near its tick, the pieces run on the threaded
// loop's fast path; the fast path leaves as soon as an instruction raises a
// line, a CWAI or SYNC starts a wait or a key arrives, and before the timer's
// tick. Otherwise the run goes one instruction at a time, taking the
// interrupt that the lines and masks allow at every boundary. So a program
// that raises no line runs as fast as on the specified machine.
//
// The front end (Inner) is the screen's or a script's:
//   totals_cycles, stops_on_unrecognised, poll_cycles, after_instruction(),
//   poll() as for the session loop, and
//   wait_for_input()  the processor waits and nothing on the board will end
//                     the wait: block for a key (resumed, or ended by Esc), or
//                     refuse the wait when no input can ever come.
// Cycles are always counted, as the timer runs on them; a front end that
// does not total cycles has total_cycles put back when the run ends.

// How often the fast path looks at the board, and how near to the timer's
// tick it hands over to single instructions. Its polls see the cycles only
// from below, at taken branches, so a fast piece stops short of the tick by
// BOARD_NEAR_TICK: code that runs that long without a taken branch would
// take its tick late by the excess. Each piece costs the threaded loop's
// start, so there is one a tick.
constexpr uint32_t BOARD_POLL_CYCLES = 256;
constexpr uint32_t BOARD_NEAR_TICK = 2 * BOARD_POLL_CYCLES;

template <class Inner>
class BoardFrontEnd {
public:
    static constexpr bool totals_cycles = true;
    static constexpr bool stops_on_unrecognised = Inner::stops_on_unrecognised;
    static constexpr bool limited = true;
    static constexpr uint32_t poll_cycles = BOARD_POLL_CYCLES;

    BoardFrontEnd(Inner& inner, const Board& board, uint64_t rom_writes, uint32_t cycles_allowed)
        : inner_(inner), board_(board), rom_writes_(rom_writes), cycles_allowed_(cycles_allowed) {}

    bool after_instruction() {
        if (inner_.after_instruction()) return user_ended = true;
        return board_event();
    }
    bool poll() {
        polled_ += poll_cycles;
        if constexpr (Inner::poll_cycles != 0) {
            if (polled_ % Inner::poll_cycles < poll_cycles && inner_.poll()) return user_ended = true;
        }
        return board_event() || polled_ >= cycles_allowed_;
    }
    // The wait is the board loop's to keep.
    SyncEnd after_sync() {
        interrupt_state.wait = ProcessorWait::sync;
        return SyncEnd::ended;
    }

    bool user_ended = false;

private:
    bool board_event() const {
        return interrupt_lines.any() || interrupt_state.waiting() ||
               (board_.stop_on_rom_write && board_.rom_writes() != rom_writes_);
    }

    Inner& inner_;
    const Board& board_;
    uint64_t rom_writes_;
    uint32_t cycles_allowed_;
    uint32_t polled_ = 0;
};

template <class Inner, unsigned stops, const DecodingPages& pages>
class BoardRun {
public:
    BoardRun(Inner& inner, Board& board, const BreakpointMap& breakpoints, uint64_t max, const CallReturn& call)
        : inner_(inner), board_(board), breakpoints_(breakpoints), max_(max), call_(call),
          total_at_start_(machine.total_cycles), rom_writes_(board.rom_writes()) {}

    SessionStop run() {
        for (;;) {
            if (max_ && executed_ >= max_) return finish({.kind = SessionStop::limit, .pc = machine.pc});
            if (interrupt_lines.any() || interrupt_state.waiting()) {
                if (auto stop = at_boundary()) return finish(*stop);
                if (interrupt_state.waiting()) continue;
            }
            const uint32_t before = static_cast<uint32_t>(machine.total_cycles);
            BoardFrontEnd<Inner> front_end(inner_, board_, rom_writes_, fast_cycles());
            std::optional<SessionStop> stop = fast_cycles() ? piece(front_end) : one_instruction(front_end);
            if (board_.timer) board_.timer->advance(static_cast<uint32_t>(machine.total_cycles) - before);
            if (board_.stop_on_rom_write && board_.rom_writes() != rom_writes_)
                return finish({.kind = SessionStop::rom_write, .pc = machine.pc, .written = rom_written()});
            if (stop && (stop->kind != SessionStop::escape || front_end.user_ended)) return finish(*stop);
        }
    }

private:
    // The interrupt the lines and masks allow, or the wait that stands; a
    // stop when the front end asked for one at the entry or the wait ends
    // the run.
    std::optional<SessionStop> at_boundary() {
        const uint16_t at = machine.pc;
        const std::optional<Line> taken = take_interrupt();
        interrupt_lines.irq &= ~SOURCE_PULSE;
        interrupt_lines.firq &= ~SOURCE_PULSE;
        if (taken) {
            pass(machine.instruction_cycles);
            if (board_.stop_on_line[static_cast<int>(*taken)])
                return SessionStop{.kind = SessionStop::interrupt, .pc = machine.pc, .reader = at, .line = *taken};
            if (breakpoints_.contains(machine.pc)) return SessionStop{.kind = SessionStop::breakpoint, .pc = machine.pc};
            return std::nullopt;
        }
        if (!interrupt_state.waiting()) return std::nullopt;
        // Nothing on the board ends the wait but the timer's tick: time
        // passes to it at once. A tick already waiting, masked, would not
        // end it either.
        if (board_.timer && !board_.timer->pending()) {
            pass(board_.timer->cycles_to_tick());
            return std::nullopt;
        }
        switch (inner_.wait_for_input()) {
            case SyncEnd::refused: return SessionStop{.kind = SessionStop::sync, .pc = machine.pc};
            case SyncEnd::ended: return SessionStop{.kind = SessionStop::escape, .pc = machine.pc};
            case SyncEnd::resumed: return std::nullopt;
        }
        return std::nullopt;
    }

    // Cycles that no instruction spends: an entry, a wait.
    void pass(uint32_t cycles) {
        machine.total_cycles = static_cast<int32_t>(static_cast<uint32_t>(machine.total_cycles) + cycles);
        if (board_.timer) board_.timer->advance(cycles);
    }

    // The cycles a fast piece may run, 0 when single instructions must go.
    uint32_t fast_cycles() const {
        if (interrupt_lines.any()) return 0;
        if (!board_.timer) return std::numeric_limits<uint32_t>::max();
        const uint32_t left = board_.timer->cycles_to_tick();
        return left <= BOARD_NEAR_TICK ? 0 : left - BOARD_NEAR_TICK;
    }

    std::optional<SessionStop> piece(BoardFrontEnd<Inner>& front_end) {
        const SessionStop stop =
            run_session_on<BoardFrontEnd<Inner>, stops, pages>(front_end, breakpoints_, max_ ? max_ - executed_ : 0, call_);
        executed_ += stop.executed;
        return stop;
    }

    std::optional<SessionStop> one_instruction(BoardFrontEnd<Inner>& front_end) {
        SessionSteps<BoardFrontEnd<Inner>, stops, pages> steps(front_end, breakpoints_, 0, call_);
        const std::optional<SessionStop> stop = steps.step();
        if (stop) {
            executed_ += stop->executed;
        } else {
            machine.total_cycles = static_cast<int32_t>(steps.total);
            ++executed_;
        }
        return stop;
    }

    uint16_t rom_written() const {
        uint16_t address = 0;
        for (const auto& rom : board_.roms)
            if (rom->writes()) address = rom->last_written();
        return address;
    }

    SessionStop finish(SessionStop stop) const {
        stop.executed = executed_;
        if constexpr (!Inner::totals_cycles) machine.total_cycles = total_at_start_;
        return stop;
    }

    Inner& inner_;
    Board& board_;
    const BreakpointMap& breakpoints_;
    uint64_t max_;
    const CallReturn call_;
    int32_t total_at_start_;
    uint64_t rom_writes_;
    uint64_t executed_ = 0;
};

// A board's run in the session's instruction set; call is the routine
// whose return ends it, when stops ask for that.
template <class Inner, unsigned stops>
SessionStop run_board(Inner& inner, Board& board, const BreakpointMap& breakpoints, uint64_t max,
                      const CallReturn& call = {}) {
    // A board runs the chip, so its set is always the data sheet's.
    return BoardRun<Inner, stops, datasheet_decoding_pages>(inner, board, breakpoints, max, call).run();
}
