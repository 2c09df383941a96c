#include "batch/batch_run.h"

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "session/cycle_total.h"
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

    KeyQueue& keys;
    bool keys_queued;
};

// A script's run never ends on Esc; the other kinds stand in the same order.
static_assert(static_cast<int>(BatchStop::limit) == static_cast<int>(SessionStop::limit));

BatchStop batch_stop(const SessionStop& stop) {
    return {static_cast<BatchStop::Kind>(stop.kind), stop.pc, stop.written, stop.writer, stop.opcode, stop.executed};
}

}  // namespace

BatchStop batch_run(BatchMachine& m, uint64_t max) {
    const WatchesInForce watches(m.watches);
    ScriptRun script(m.keys);
    return batch_stop(m.watches.empty() ? run_session<ScriptRun, false>(script, m.breakpoints, max)
                                        : run_session<ScriptRun, true>(script, m.breakpoints, max));
}

void batch_step(BatchMachine& m) {
    execute_instruction();
    sync_waiting = false;
    add_instruction_cycles();
    m.keys.feed();
}

void queue_keys(BatchMachine& m, const std::vector<uint8_t>& keys) { m.keys.queue(keys); }
