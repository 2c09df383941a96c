#include "exec/run_loop.h"

#include <chrono>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "exec/stop_keys.h"
#include "platform/console.h"
#include "machines/machine_setup.h"
#include "session/board_step.h"
#include "session/run_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reading the clock is cheap but not free, so it is read once per batch of
// instructions; the keyboard test is a system call, so it waits for the
// clock. A millisecond between polls keeps Esc instant to the user, and a
// few tens of milliseconds between display flushes look continuous while
// sparing a terminal write per character.
constexpr int instructions_per_clock_check = 1024;
constexpr auto poll_interval = std::chrono::milliseconds(1);
constexpr auto flush_interval = std::chrono::milliseconds(30);

class Pacer {
public:
    // True when the keyboard is due for a look; flushes the display on its
    // own timer meanwhile.
    bool poll_due() {
        if (--countdown_ > 0) return false;
        countdown_ = instructions_per_clock_check;
        return clock_due();
    }

    // The same without the count, for a loop that spaces its calls itself.
    bool clock_due() {
        Clock::time_point now = Clock::now();
        if (now - last_flush_ >= flush_interval) {
            console_flush();
            last_flush_ = now;
        }
        if (now - last_poll_ < poll_interval) return false;
        last_poll_ = now;
        return true;
    }

private:
    int countdown_ = instructions_per_clock_check;
    Clock::time_point last_poll_ = Clock::now();
    Clock::time_point last_flush_ = last_poll_;
};

// Takes one waiting key into the simulated keyboard, replacing a key that the
// 6809 has not read yet; true when the key ends the run. Ctrl-C ends it
// without being latched.
bool poll_keyboard() {
    if (!key_waiting()) return false;
    const uint16_t key = read_key();
    if (key == INTERRUPT_KEY) return true;
    if (key != ESCAPE_KEY || !active_board()) hand_key_to_machine(key);
    return key == ESCAPE_KEY;
}

// The user must see the output before the wait.
void wait_for_a_key() {
    console_flush();
    keyboard_wait();
}

// The terminal's side of the session loop: no cycle totals, keys taken from
// the terminal on the pacer's timer, and a SYNC that waits for a key and
// latches it before the next instruction. The fast path polls every few
// thousand cycles, about as often as the pacer counts instructions.
struct ScreenRun {
    static constexpr bool totals_cycles = false;
    static constexpr bool stops_on_unrecognised = false;
    static constexpr bool limited = false;
    static constexpr uint32_t poll_cycles = 4 * instructions_per_clock_check;

    bool after_instruction() { return pacer.poll_due() && poll_keyboard(); }
    bool poll() { return pacer.clock_due() && poll_keyboard(); }
    SyncEnd after_sync() { return wait_for_input(); }
    // On a board, a wait of the processor's that nothing on the board ends.
    SyncEnd wait_for_input() {
        wait_for_a_key();
        return poll_keyboard() ? SyncEnd::ended : SyncEnd::resumed;
    }

    Pacer pacer;
};

}  // namespace

void hand_key_to_machine(uint16_t key) {
    if (Board* board = active_board(); board && board->acia) {
        board->acia->receive(static_cast<uint8_t>(key));
        return;
    }
    machine.key_ready = 1;
    machine.key_latch = key & 0xFF;
}

RunStop run_until_stopped(const BreakpointMap& breakpoints) {
    ScreenRun screen;
    const SessionStop stop = run_session<ScreenRun, 0>(screen, active_board(), breakpoints, 0);
    return stop.kind == SessionStop::breakpoint ? RunStop::breakpoint : RunStop::escape;
}

int execute_screen_instruction() {
    if (Board* board = active_board()) return step_board_instruction(*board);
    sync_waiting = false;
    const int outcome = execute_instruction();
    if (sync_waiting) {
        sync_waiting = false;
        wait_for_a_key();
    }
    return outcome;
}
