#include "batch/batch_run.h"

#include <algorithm>
#include <limits>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/write_watch.h"
#include "exec/cycle_total.h"

namespace {

constexpr uint8_t SYNC_OPCODE = 0x13;

void latch_next_key(BatchMachine& m) {
    machine.key_latch = m.keys.front();
    machine.key_ready = 1;
    m.keys.pop_front();
}

void feed_key(BatchMachine& m) {
    if (machine.key_ready == 0 && !m.keys.empty()) latch_next_key(m);
}

// While a run goes on: whether keys are queued. The queue only shrinks
// during a run, so once empty it needs no look.
bool keys_queued = false;

// A SYNC with no key latched or queued would wait for ever, so the run's
// SYNC refuses it as an unrecognised opcode would: pc and the machine
// unchanged. Deciding inside the executor costs the run nothing for the
// other opcodes.
template <bool below_io_page>
unsigned sync_unless_no_key(unsigned pc) {
    if (machine.key_ready == 0 && !keys_queued) return pc | UNRECOGNISED;
    const auto& executors = below_io_page ? decoding_pages.executors_below_io_page : decoding_pages.executors;
    return executors[0][SYNC_OPCODE](pc);
}

DecodingPages run_pages;

// Made at the first run rather than at start-up: decoding_pages is built by
// another file's initialiser.
void make_run_pages() {
    static bool made = false;
    if (made) return;
    run_pages = decoding_pages;
    run_pages.executors[0][SYNC_OPCODE] = sync_unless_no_key<false>;
    run_pages.executors_below_io_page[0][SYNC_OPCODE] = sync_unless_no_key<true>;
    made = true;
}

// One byte per address, so that the run tests the next pc with one load
// however many breakpoints there are. Marked for one run and cleared after
// it, so that a run costs in proportion to its stops, not to memory.
uint8_t breakpoint_marks[65536];

// Marks the breakpoints and watched ranges for the length of one run.
class StopsInstalled {
public:
    explicit StopsInstalled(const BatchMachine& m) : m_(m) {
        for (uint16_t address : m_.breakpoints) breakpoint_marks[address] = 1;
        for (auto [first, last] : m_.watches) watch_writes(std::min(first, last), std::max(first, last));
        forget_watched_writes();
    }
    ~StopsInstalled() {
        for (uint16_t address : m_.breakpoints) breakpoint_marks[address] = 0;
        unwatch_all_writes();
        forget_watched_writes();
    }
    StopsInstalled(const StopsInstalled&) = delete;
    StopsInstalled& operator=(const StopsInstalled&) = delete;

private:
    const BatchMachine& m_;
};

// The loop in two forms, so that a run without watches does not test for a
// watched write after every instruction. The cycle total and the count left
// live in registers until the run stops.
template <bool watching>
BatchStop run_until_stop(BatchMachine& m, uint64_t max) {
    const uint64_t limit = max ? max : std::numeric_limits<uint64_t>::max();
    uint64_t left = limit;
    auto total = static_cast<uint32_t>(machine.total_cycles);
    keys_queued = !m.keys.empty();
    auto stop = [&](BatchStop stop) {
        machine.total_cycles = static_cast<int32_t>(total);
        stop.executed = limit - left;
        return stop;
    };
    for (;;) {
        const uint16_t at = machine.pc;
        if (!execute_instruction<run_pages>()) [[unlikely]] {
            const uint8_t opcode = mem_peek(at);
            if (opcode == SYNC_OPCODE) return stop({.kind = BatchStop::sync, .pc = at});
            feed_key(m);
            return stop({.kind = BatchStop::unrecognised, .pc = at, .opcode = opcode});
        }
        if (keys_queued && machine.key_ready == 0) [[unlikely]] {
            latch_next_key(m);
            keys_queued = !m.keys.empty();
        }
        total += instruction_cycles_to_add();
        --left;
        if constexpr (watching) {
            if (watched_writes.seen) [[unlikely]]
                return stop({.kind = BatchStop::watch, .pc = machine.pc, .written = watched_writes.lowest, .writer = at});
        }
        if (breakpoint_marks[machine.pc]) [[unlikely]]
            return stop({.kind = BatchStop::breakpoint, .pc = machine.pc});
        if (left == 0) [[unlikely]]
            return stop({.kind = BatchStop::limit, .pc = machine.pc});
    }
}

}  // namespace

BatchStop batch_run(BatchMachine& m, uint64_t max) {
    make_run_pages();
    const StopsInstalled stops(m);
    return m.watches.empty() ? run_until_stop<false>(m, max) : run_until_stop<true>(m, max);
}

void batch_step(BatchMachine& m) {
    execute_instruction();
    add_instruction_cycles();
    feed_key(m);
}

void queue_keys(BatchMachine& m, const std::vector<uint8_t>& keys) {
    m.keys.insert(m.keys.end(), keys.begin(), keys.end());
    feed_key(m);
}
