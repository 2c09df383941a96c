#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>

#include "cpu/interrupts.h"
#include "cpu/machine_state.h"
#include "session/board.h"
#include "session/session_steps.h"
#include "session/session_stop.h"

// The front end of every run in the data sheet's set: the screen's or a
// script's (Inner), with the chip's interrupts and the board's devices
// between instructions. With no board (the specified machine's map) it is
// Inner, its cycles counted.
//
// The run loop (session/run_loop.h, session/threaded_loop.h) hands it each
// instruction of its slow path through step(), which takes the interrupt
// that the lines and masks allow at the boundary first, and keeps to single
// steps while wants_single_steps() says so: while a line is active, the
// processor waits, or the timer is near its tick. Otherwise the loop runs on
// its fast path and polls at the cycle that poll_interval() names: before
// the timer's tick, and when Inner is due a poll. So a program that raises no
// line runs as fast as on the specified machine, and a tick costs a few
// single steps, never a new start of the loop.
//
// The fast path looks at the cycles only at taken branches, jumps, calls and
// returns, so it leaves BOARD_NEAR_TICK cycles before the tick: code that runs
// longer than that without a transfer of control right before a tick takes
// the tick late by the excess.
//
// Inner gives, besides what the session loop asks (totals_cycles,
// stops_on_unrecognised, limited, poll_cycles, after_instruction(), poll(),
// after_sync()):
//   wait_for_input()  the processor waits and nothing on the board will end
//                     the wait: block for a key (resumed, or ended by Esc), or
//                     refuse the wait when no input can ever come.
// Cycles are always counted, as the timer runs on them; run_session puts
// total_cycles back for an Inner that does not total them.
constexpr uint32_t BOARD_NEAR_TICK = 64;
// A poll interval that stands for never: deadlines compare as signed 32-bit
// differences.
constexpr uint32_t NO_POLL_DUE = 1u << 30;

template <class Inner>
class ChipFrontEnd {
public:
    static constexpr bool runs_the_chip = true;
    static constexpr bool totals_cycles = true;
    static constexpr bool stops_on_unrecognised = Inner::stops_on_unrecognised;
    static constexpr bool limited = Inner::limited;
    // The loop polls; when, poll_interval() says.
    static constexpr uint32_t poll_cycles = NO_POLL_DUE;

    ChipFrontEnd(Inner& inner, Board* board)
        : inner_(inner),
          board_(board),
          rom_writes_(board ? board->rom_writes() : 0),
          synced_(static_cast<uint32_t>(machine.total_cycles)) {}

    bool after_instruction() { return inner_.after_instruction(); }
    // On a board the wait is the board's to keep.
    SyncEnd after_sync() {
        if (!board_) return inner_.after_sync();
        interrupt_state.wait = ProcessorWait::sync;
        return SyncEnd::resumed;
    }

    // The fast path's poll, total being the cycle total now: true ends the
    // run as Esc does.
    [[gnu::noinline]] bool poll(uint32_t total) {
        sync(total);
        if constexpr (Inner::poll_cycles != 0) return inner_.poll();
        return false;
    }
    // Cycles from now to the next poll.
    uint32_t poll_interval() const {
        constexpr uint32_t inner_interval = Inner::poll_cycles != 0 ? Inner::poll_cycles : NO_POLL_DUE;
        if (!board_ || !board_->timer) [[likely]]
            return inner_interval;
        return std::min(inner_interval, cycles_to_near_tick());
    }
    bool wants_single_steps() const { return board_ && board_wants_single_steps(); }

    // The instruction boundary at machine.pc, then the instruction there,
    // unless the boundary ends the run or the processor waits on. The
    // board's part is out of line, so that the loop's slow path around it
    // keeps the registers it had without a board.
    template <class Steps>
    std::optional<SessionStop> step(Steps& steps) {
        if (!board_) [[likely]]
            return steps.step();
        return board_step(steps);
    }

    // Lets the timer catch up with the cycle total.
    void sync(uint32_t total) {
        if (board_ && board_->timer) board_->timer->advance(total - synced_);
        synced_ = total;
    }

private:
    [[gnu::noinline]] uint32_t cycles_to_near_tick() const {
        const uint32_t left = board_->timer->cycles_to_tick();
        return left > BOARD_NEAR_TICK ? left - BOARD_NEAR_TICK : NO_POLL_DUE;
    }
    [[gnu::noinline]] bool board_wants_single_steps() const {
        return interrupt_lines.any() || interrupt_state.waiting() ||
               (board_->timer && board_->timer->cycles_to_tick() <= BOARD_NEAR_TICK);
    }

    template <class Steps>
    [[gnu::noinline]] std::optional<SessionStop> board_step(Steps& steps) {
        sync(steps.total);
        if (interrupt_lines.any() || interrupt_state.waiting()) {
            if (auto stop = at_boundary(steps)) return stop;
            if (interrupt_state.waiting()) return std::nullopt;
        }
        std::optional<SessionStop> stop = steps.step();
        sync(steps.total);
        if (board_->stop_on_rom_write && board_->rom_writes() != rom_writes_)
            return steps.stop({.kind = SessionStop::rom_write, .pc = machine.pc, .written = rom_written()});
        return stop;
    }

    // The interrupt the lines and masks allow, or the wait that stands; a
    // stop when the front end asked for one at the entry or the wait ends
    // the run.
    template <class Steps>
    std::optional<SessionStop> at_boundary(Steps& steps) {
        const uint16_t at = machine.pc;
        const std::optional<Line> taken = take_interrupt();
        interrupt_lines.irq &= ~SOURCE_PULSE;
        interrupt_lines.firq &= ~SOURCE_PULSE;
        if (taken) {
            pass(steps, machine.instruction_cycles);
            if (board_->stop_on_line[static_cast<int>(*taken)])
                return steps.stop({.kind = SessionStop::interrupt, .pc = machine.pc, .reader = at, .line = *taken});
            return steps.stop_after_instruction(false);
        }
        if (!interrupt_state.waiting()) return std::nullopt;
        // Nothing on the board ends the wait but the timer's tick: time
        // passes to it at once. A tick already waiting, masked, would not
        // end it either.
        if (board_->timer && !board_->timer->pending()) {
            pass(steps, board_->timer->cycles_to_tick());
            return std::nullopt;
        }
        switch (inner_.wait_for_input()) {
            case SyncEnd::refused: return steps.stop({.kind = SessionStop::sync, .pc = machine.pc});
            case SyncEnd::ended: return steps.stop({.kind = SessionStop::escape, .pc = machine.pc});
            case SyncEnd::resumed: return std::nullopt;
        }
        return std::nullopt;
    }

    // Cycles that no instruction spends: an entry, a wait.
    template <class Steps>
    void pass(Steps& steps, uint32_t cycles) {
        steps.total += cycles;
        sync(steps.total);
    }

    uint16_t rom_written() const {
        uint16_t address = 0;
        for (const auto& rom : board_->roms)
            if (rom->writes()) address = rom->last_written();
        return address;
    }

    Inner& inner_;
    Board* board_;
    uint64_t rom_writes_;
    uint32_t synced_;  // the cycle total the timer has seen
};

// Whether a front end runs the chip, and so takes the slow path's steps.
template <class FrontEnd>
concept RunsTheChip = FrontEnd::runs_the_chip;
