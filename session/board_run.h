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
// How the fast path comes to a stop before the tick depends on Inner. A
// front end that counts instructions (limited: a script's) gets no polls:
// its count is cut short instead, to as many instructions as surely end
// before the tick at LONGEST_INSTRUCTION_CYCLES each, the rest held back in
// SessionSteps::held_back, and each time the count runs out it is cut again,
// until the tick is less than one instruction away; so every tick is taken at
// its own boundary. A front end that polls (the screen's) has its fast path
// look at the cycles at taken branches, jumps, calls and returns, from
// BOARD_NEAR_TICK cycles before the tick: code that runs longer than that
// without a transfer of control right before a tick takes the tick late by
// the excess.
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
// No instruction takes longer (SWI2 and SWI3; PSHS of every register 17).
constexpr uint32_t LONGEST_INSTRUCTION_CYCLES = 20;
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
    // A front end that counts instructions comes to the tick by its count
    // (above), any other by polls, whose times poll_interval() gives.
    static constexpr bool cuts_the_count = Inner::limited;
    static_assert(!cuts_the_count || Inner::poll_cycles == 0);
    static constexpr uint32_t poll_cycles = cuts_the_count ? 0 : NO_POLL_DUE;
    static constexpr uint32_t near_tick = cuts_the_count ? LONGEST_INSTRUCTION_CYCLES : BOARD_NEAR_TICK;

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

    // The count has run out: true, with the count renewed, when it was the
    // front end's own cut rather than the run's limit.
    template <class Steps>
    bool renew_count(Steps& steps) {
        if (steps.held_back == 0) return false;
        steps.left = steps.release_held_back();
        cut_count(steps);
        return true;
    }

    // Lets the timer catch up with the cycle total.
    void sync(uint32_t total) {
        if (board_ && board_->timer) board_->timer->advance(total - synced_);
        synced_ = total;
    }

private:
    [[gnu::noinline]] uint32_t cycles_to_near_tick() const {
        const uint32_t left = board_->timer->cycles_to_tick();
        return left > near_tick ? left - near_tick : NO_POLL_DUE;
    }
    [[gnu::noinline]] bool board_wants_single_steps() const {
        return interrupt_lines.any() || interrupt_state.waiting() ||
               (board_->timer && board_->timer->cycles_to_tick() <= near_tick);
    }

    // Cuts the count to what surely ends before the timer's tick, at least
    // one instruction, as a count that runs out in a step must not start at 0.
    template <class Steps>
    [[gnu::noinline]] void cut_count(Steps& steps) {
        if constexpr (cuts_the_count) {
            sync(steps.total);
            if (!board_ || !board_->timer) return;
            const uint64_t allowed = std::max(board_->timer->cycles_to_tick() / LONGEST_INSTRUCTION_CYCLES, 1u);
            if (steps.left > allowed) {
                steps.held_back += steps.left - allowed;
                steps.left = allowed;
            }
        }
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
        if (!stop) cut_count(steps);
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
