#include "exec/run_loop.h"

#include <chrono>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "exec/stop_keys.h"
#include "platform/console.h"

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

constexpr uint8_t SYNC_OPCODE = 0x13;

class Pacer {
public:
    // True when the keyboard is due for a look; flushes the display on its
    // own timer meanwhile.
    bool poll_due() {
        if (--countdown_ > 0) return false;
        countdown_ = instructions_per_clock_check;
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
    uint16_t key = read_key();
    if (key == INTERRUPT_KEY) return true;
    machine.key_ready = 1;
    machine.key_latch = key & 0xFF;
    return key == ESCAPE_KEY;
}

}  // namespace

RunStop run_until_stopped(const BreakpointMap& breakpoints) {
    Pacer pacer;
    for (;;) {
        // SYNC blocks until a key is waiting: the user must see the output
        // before it, and the key must be latched right after it. The opcode
        // is peeked in the image, without the side effects of a fetch; a
        // SYNC fetched from the I/O page or the vector shadow is missed here
        // and its key is simply latched at the next poll.
        bool sync = machine.memory[machine.pc] == SYNC_OPCODE;
        if (sync) [[unlikely]]
            console_flush();
        execute_instruction();
        bool escape = (sync || pacer.poll_due()) && poll_keyboard();
        if (breakpoints.contains(machine.pc)) [[unlikely]]
            return RunStop::breakpoint;
        if (escape) [[unlikely]]
            return RunStop::escape;
    }
}
