#include "batch/batch_run.h"

#include <array>
#include <utility>

#include "cpu/execute.h"
#include "cpu/key_wait.h"
#include "cpu/machine_state.h"
#include "session/cycle_total.h"
#include "machines/machine_setup.h"
#include "session/board_step.h"
#include "session/run_loop.h"

namespace {

// A script's side of the session loop: cycles totalled as Step totals them,
// queued keys latched as the program reads them, and a SYNC with no key
// latched or queued refused, since nothing would ever end its wait.
struct ScriptRun {
    static constexpr bool totals_cycles = true;
    static constexpr bool stops_on_unrecognised = true;
    static constexpr bool limited = true;
    static constexpr uint32_t poll_cycles = 0;

    explicit ScriptRun(KeyQueue& queue) : keys(queue), keys_queued(!queue.empty()) {}

    // The queue only shrinks during a run, so once empty it needs no look.
    bool after_instruction() {
        if (keys_queued && machine.key_ready == 0) [[unlikely]] {
            keys.latch_next();
            keys_queued = !keys.empty();
        }
        return false;
    }
    SyncEnd after_sync() {
        if (machine.key_ready == 0 && !keys_queued) return SyncEnd::refused;
        after_instruction();
        return SyncEnd::resumed;
    }
    // On a board, a wait that nothing on the board ends takes the next
    // queued key, or is refused when none is left.
    SyncEnd wait_for_input() {
        if (!keys_queued) return SyncEnd::refused;
        after_instruction();
        return SyncEnd::resumed;
    }

    KeyQueue& keys;
    bool keys_queued;
};

// Keyboard status reads are noted for one run, forgetting earlier ones.
class KeyWaitsNoted {
public:
    explicit KeyWaitsNoted(bool noting) { key_wait_note = {.noting = noting, .seen = false}; }
    ~KeyWaitsNoted() { key_wait_note = {}; }
    KeyWaitsNoted(const KeyWaitsNoted&) = delete;
    KeyWaitsNoted& operator=(const KeyWaitsNoted&) = delete;
};

template <unsigned stops>
SessionStop run_with(ScriptRun& script, const BatchMachine& m, uint64_t max, const CallReturn& call) {
    return run_session<ScriptRun, stops>(script, active_board(), m.breakpoints, max, call);
}

using Runner = SessionStop (*)(ScriptRun&, const BatchMachine&, uint64_t, const CallReturn&);

// Indexed by the stops a run asks for.
template <std::size_t... stops>
constexpr std::array<Runner, sizeof...(stops)> runners_for(std::index_sequence<stops...>) {
    return {run_with<stops>...};
}
constexpr auto runners = runners_for(std::make_index_sequence<2 * profile_stop>());

BatchStop run_stopping_on(BatchMachine& m, uint64_t max, unsigned stops, const CallReturn& call) {
    const WatchesInForce watches(m.watches);
    const KeyWaitsNoted key_waits(m.break_on_input);
    ScriptRun script(m.keys);
    if (!m.watches.empty()) stops |= watch_stop;
    if (m.break_on_input) stops |= input_stop;
    if (coverage_counts) stops |= coverage_stop;
    if (profile_counter) stops |= profile_stop;
    return runners[stops](script, m, max, call);
}

}  // namespace

BatchStop batch_run(BatchMachine& m, uint64_t max) { return run_stopping_on(m, max, 0, {}); }

BatchStop batch_run_to_return(BatchMachine& m, uint64_t max, const CallReturn& call) {
    return run_stopping_on(m, max, return_stop, call);
}

void batch_step(BatchMachine& m) {
    const uint16_t at = machine.pc;
    const uint8_t opcode = machine.memory[at];
    Board* board = active_board();
    const bool recognised = board ? step_board_instruction(*board) != 0 : execute_instruction();
    sync_waiting = false;
    add_instruction_cycles();
    if (recognised)
        count_executed((coverage_counts ? coverage_stop : 0) | (profile_counter ? profile_stop : 0), at, opcode);
    m.keys.feed();
}

// A board's ACIA receives them at once, each waiting behind the last.
void queue_keys(BatchMachine& m, const std::vector<uint8_t>& keys) {
    if (Board* board = active_board(); board && board->acia) {
        for (uint8_t key : keys) board->acia->receive(key);
        return;
    }
    m.keys.queue(keys);
}
