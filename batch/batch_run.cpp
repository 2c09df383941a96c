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
constexpr uint16_t KEYBOARD_STATUS = 0xFF08;
constexpr uint16_t KEYBOARD_DATA = 0xFF09;
constexpr uint16_t VECTOR_AREA = 0xFFF0;

// The byte the opcode fetch at pc will read, without the fetch's side effects.
uint8_t opcode_byte(uint16_t pc) {
    if (pc < IO_PAGE) [[likely]]
        return machine.memory[pc];
    if (pc >= VECTOR_AREA) return machine.vector_shadow[pc - VECTOR_AREA];
    if (pc == KEYBOARD_STATUS) return static_cast<uint8_t>(machine.key_ready);
    if (pc == KEYBOARD_DATA) return static_cast<uint8_t>(machine.key_latch);
    return machine.memory[pc];
}

void latch_next_key(BatchMachine& m) {
    machine.key_latch = m.keys.front();
    machine.key_ready = 1;
    m.keys.pop_front();
}

void feed_key(BatchMachine& m) {
    if (machine.key_ready == 0 && !m.keys.empty()) [[unlikely]]
        latch_next_key(m);
}

// One byte per address, so that the run tests the next pc with one load
// however many breakpoints there are. Marked for one run and cleared after
// it, so that a run costs in proportion to its breakpoints, not to memory.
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
// watched write after every instruction.
template <bool watching>
BatchStop run_until_stop(BatchMachine& m, uint64_t max) {
    const uint64_t limit = max ? max : std::numeric_limits<uint64_t>::max();
    uint64_t executed = 0;
    for (;;) {
        const uint16_t at = machine.pc;
        const uint8_t first = opcode_byte(at);
        // Decided here rather than inside SYNC, which would wait for a key
        // that can never come.
        if (first == SYNC_OPCODE && machine.key_ready == 0 && m.keys.empty()) [[unlikely]]
            return {.kind = BatchStop::sync, .pc = at, .executed = executed};
        const int recognised = execute_instruction();
        feed_key(m);
        if (!recognised) [[unlikely]]
            return {.kind = BatchStop::unrecognised, .pc = at, .opcode = first, .executed = executed};
        add_instruction_cycles();
        ++executed;
        if constexpr (watching) {
            if (watched_writes.seen) [[unlikely]]
                return {.kind = BatchStop::watch, .pc = machine.pc, .written = watched_writes.lowest, .writer = at,
                        .executed = executed};
        }
        if (breakpoint_marks[machine.pc]) [[unlikely]]
            return {.kind = BatchStop::breakpoint, .pc = machine.pc, .executed = executed};
        if (executed == limit) [[unlikely]]
            return {.kind = BatchStop::limit, .pc = machine.pc, .executed = executed};
    }
}

}  // namespace

BatchStop batch_run(BatchMachine& m, uint64_t max) {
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
