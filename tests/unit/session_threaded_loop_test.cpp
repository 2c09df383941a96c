// The threaded loop against the same rules run one instruction at a time
// through execute_instruction (SessionSteps alone): random programs, most of
// whose keys have a fast handler, with random registers, stack and index
// registers near the I/O page and the vectors, queued keys and SYNC,
// breakpoints, watched ranges, waits for a key and code that stores into
// itself, some counting coverage, a profile or both. After every run both
// machines, their memory, vectors, displays, stops and counts must agree.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cpu/decoding_pages.h"
#include "cpu/key_wait.h"
#include "cpu/write_watch.h"
#include "session/key_queue.h"
#include "session/session_steps.h"
#include "session/threaded_handlers.h"
#include "session/threaded_loop.h"
#include "session/watch_ranges.h"
#include "support/board_map.h"
#include "support/console_recorder.h"
#include "support/counts_in_force.h"
#include "support/cpu_machine.h"

namespace {

// A script's rules (keys latched as they are read, a SYNC with nothing to
// read refused) and, when poll_every is non-zero, polls that never end the
// run; cycles totalled unless asked otherwise, as the screen does not.
template <uint32_t poll_every, bool totals = true>
struct TestRun {
    static constexpr bool totals_cycles = totals;
    static constexpr bool stops_on_unrecognised = true;
    static constexpr bool limited = true;
    static constexpr uint32_t poll_cycles = poll_every;

    bool after_instruction() {
        keys.feed();
        return false;
    }
    SyncEnd after_sync() {
        if (machine.key_ready == 0 && keys.empty()) return SyncEnd::refused;
        keys.feed();
        return SyncEnd::resumed;
    }
    bool poll() {
        ++polls;
        return false;
    }

    KeyQueue keys;
    int polls = 0;
};

template <class FrontEnd, unsigned stops, const DecodingPages& pages>
SessionStop run_stepping(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max) {
    SessionSteps<FrontEnd, stops, pages> steps(front_end, breakpoints, max, {});
    for (;;)
        if (auto stop = steps.step()) return *stop;
}

struct Outcome {
    MachineState registers;
    std::vector<uint8_t> memory;
    std::vector<std::string> display;
    SessionStop stop;
    bool watch_seen;
    uint16_t watch_lowest;
    bool key_wait_seen;
    std::string counts;
};

std::string registers_text(const MachineState& m) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "CC=%02X A=%02X B=%02X DP=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X total=%d cycles=%d "
                  "latch=%02X ready=%d",
                  m.cc, m.a, m.b, m.dp, m.x, m.y, m.u, m.s, m.pc, m.total_cycles, m.instruction_cycles, m.key_latch,
                  m.key_ready);
    return text;
}

std::string stop_text(const SessionStop& s) {
    char text[120];
    std::snprintf(text, sizeof text, "kind=%d pc=%04X written=%04X writer=%04X opcode=%02X executed=%llu",
                  static_cast<int>(s.kind), s.pc, s.written, s.writer, s.opcode,
                  static_cast<unsigned long long>(s.executed));
    return text;
}

// The first way two outcomes differ, or "".
std::string difference(const Outcome& fast, const Outcome& stepped) {
    if (registers_text(fast.registers) != registers_text(stepped.registers))
        return registers_text(fast.registers) + " against " + registers_text(stepped.registers);
    if (stop_text(fast.stop) != stop_text(stepped.stop)) return stop_text(fast.stop) + " against " + stop_text(stepped.stop);
    if (std::memcmp(fast.registers.vector_shadow, stepped.registers.vector_shadow, 16) != 0) return "vector shadow";
    for (int i = 0; i < MEMORY_SIZE; ++i)
        if (fast.memory[i] != stepped.memory[i]) return "memory at " + std::to_string(i);
    if (fast.display != stepped.display) return "display calls";
    if (fast.watch_seen != stepped.watch_seen || fast.watch_lowest != stepped.watch_lowest) return "watch note";
    if (fast.key_wait_seen != stepped.key_wait_seen) return "key wait note";
    if (fast.counts != stepped.counts) return "counts:\n" + fast.counts + "against\n" + stepped.counts;
    return "";
}

// Keys with a fast handler, so that most instructions take the fast path;
// in the data sheet's set also its ASR forms and DAA.
template <const DecodingPages& pages>
std::vector<uint16_t> fast_keys() {
    std::vector<uint16_t> keys;
    for (unsigned h = 3; h < HANDLER_COUNT; ++h) keys.push_back(handler_facts[h].key);
    if (&pages == &datasheet_decoding_pages) keys.insert(keys.end(), {0x07, 0x47, 0x57, 0x67, 0x77, 0x19});
    return keys;
}

// Somewhere a pointer may aim: plain memory, the program, the stack's usual
// place, just below the I/O page, the I/O page, the vectors.
uint16_t interesting_address(std::mt19937& random, uint16_t program) {
    switch (random() % 6) {
        case 0: return static_cast<uint16_t>(random());
        case 1: return static_cast<uint16_t>(program + random() % 64);
        case 2: return static_cast<uint16_t>(0x0800 + random() % 64);
        case 3: return static_cast<uint16_t>(0xFEF0 + random() % 16);
        case 4: return static_cast<uint16_t>(0xFF00 + random() % 12);
        default: return static_cast<uint16_t>(0xFFEC + random() % 20);
    }
}

class ThreadedLoopTest : public ::testing::Test {
protected:
    FreshMachine fresh;
};

template <class FrontEnd>
using Loop = SessionStop (*)(FrontEnd&, const BreakpointMap&, uint64_t);

// Both loops for each set of stops a batch run may ask for besides a call's
// return, indexed by watch_stop, input_stop, coverage_stop and profile_stop
// as bits 0 to 3.
template <class FrontEnd>
struct Loops {
    Loop<FrontEnd> threaded, stepping;
    unsigned stops;
};
constexpr unsigned stops_of(std::size_t index) {
    return (index & 1 ? watch_stop : 0) | (index & 2 ? input_stop : 0) | (index & 4 ? coverage_stop : 0) |
           (index & 8 ? profile_stop : 0);
}
template <class FrontEnd, const DecodingPages& pages, std::size_t... index>
constexpr auto loops_for(std::index_sequence<index...>) {
    return std::array<Loops<FrontEnd>, sizeof...(index)>{
        Loops<FrontEnd>{run_threaded<FrontEnd, stops_of(index), pages>, run_stepping<FrontEnd, stops_of(index), pages>,
                        stops_of(index)}...};
}
template <class FrontEnd, const DecodingPages& pages>
constexpr auto loops = loops_for<FrontEnd, pages>(std::make_index_sequence<16>());

template <class FrontEnd>
Outcome run_one(Loop<FrontEnd> loop, unsigned stops, const BreakpointMap& breakpoints, const std::vector<uint8_t>& keys,
                uint64_t max, bool noting_key_waits, int* polls) {
    console_record_reset();
    forget_watched_writes();
    key_wait_note = {.noting = noting_key_waits, .seen = false};
    FrontEnd front_end;
    front_end.keys.queue(keys);
    CountsInForce counts((stops & coverage_stop) != 0, (stops & profile_stop) != 0);
    const SessionStop stop = loop(front_end, breakpoints, max);
    if (polls) *polls += front_end.polls;
    Outcome outcome{machine,           std::vector<uint8_t>(machine.memory, machine.memory + MEMORY_SIZE),
                    console_record.events, stop, watched_writes.seen, watched_writes.lowest, key_wait_note.seen,
                    counts.text()};
    key_wait_note = {};
    return outcome;
}

// With each_of_first non-zero, each program runs again to a limit of 1, 2,
// ... that many instructions, and the machines are compared after each, so
// that a flag which a later instruction overwrites cannot hide. With
// counting, each run counts coverage, a profile or both.
template <uint32_t poll_every, const DecodingPages& pages = decoding_pages, bool totals = true>
void run_programs(int programs, int first_seed, long& executed, int& polls, uint64_t each_of_first = 0,
                  bool counting = false) {
    using FrontEnd = TestRun<poll_every, totals>;
    const std::vector<uint16_t> keys = fast_keys<pages>();
    std::vector<uint8_t> start_image(MEMORY_SIZE);
    uint8_t start_vectors[16];
    for (int seed = first_seed; seed < first_seed + programs; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        auto byte = [&random] { return static_cast<uint8_t>(random()); };
        std::memset(machine.memory, 0, MEMORY_SIZE);
        // The program: mostly fast keys with random operands, now and then
        // a random byte, a SYNC or a store into the program itself.
        const uint16_t program = random() % 8 == 0 ? static_cast<uint16_t>(0xFEC0 + random() % 0x30)
                                                   : static_cast<uint16_t>(0x1000 + random() % 0x4000);
        unsigned at = program;
        for (int i = 0; i < 96 && at < 0x10000 - 6; ++i) {
            const unsigned pick = random() % 20;
            if (pick == 0) {
                machine.memory[at++] = byte();
            } else if (pick == 1) {
                machine.memory[at++] = 0x13;
            } else if (pick == 2) {
                machine.memory[at++] = 0xB7;  // STA extended, into the program
                const uint16_t target = static_cast<uint16_t>(program + random() % 64);
                machine.memory[at++] = static_cast<uint8_t>(target >> 8);
                machine.memory[at++] = static_cast<uint8_t>(target);
            } else {
                const uint16_t key = keys[random() % keys.size()];
                if (key > 0xFF) machine.memory[at++] = static_cast<uint8_t>(key >> 8);
                machine.memory[at++] = static_cast<uint8_t>(key);
                for (int k = 0; k < 3; ++k) machine.memory[at + k] = byte();
                // Branches short enough to stay in the program.
                if ((key & 0xF0) == 0x20 && key < 0x100) machine.memory[at] = static_cast<uint8_t>(random() % 32 - 20);
                at += 2;
            }
        }
        for (int i = 0; i < 24; ++i) machine.memory[interesting_address(random, program)] = byte();
        for (uint8_t& b : machine.vector_shadow) b = byte();
        machine.cc = byte();
        machine.a = byte();
        machine.b = byte();
        machine.dp = random() % 4 == 0 ? 0xFF : byte();
        machine.x = interesting_address(random, program);
        machine.y = interesting_address(random, program);
        machine.u = interesting_address(random, program);
        machine.s = random() % 2 ? static_cast<uint16_t>(0x0800 + random() % 64) : interesting_address(random, program);
        machine.pc = program;
        machine.total_cycles = static_cast<int32_t>(random());
        machine.instruction_cycles = byte() % 20;
        machine.key_latch = byte();
        machine.key_ready = random() % 2;
        std::vector<uint8_t> queued(random() % 4);
        for (uint8_t& k : queued) k = byte();
        BreakpointMap breakpoints;
        for (int i = random() % 3; i > 0; --i) breakpoints.add(static_cast<uint16_t>(program + random() % 200));
        const bool watching = random() % 4 == 0;
        WatchRanges watches;
        if (watching) {
            const uint16_t first = interesting_address(random, program);
            watches.add(first, static_cast<uint16_t>(first + random() % 64));
        }
        const uint64_t longest = 1 + random() % 3000;
        const bool noting_key_waits = random() % 4 == 0;
        const unsigned counts = counting ? 1 + random() % 3 : 0;  // coverage, profile or both
        const Loops<FrontEnd>& pair =
            loops<FrontEnd, pages>[(watching ? 1 : 0) | (noting_key_waits ? 2 : 0) | counts << 2];

        std::memcpy(start_image.data(), machine.memory, MEMORY_SIZE);
        std::memcpy(start_vectors, machine.vector_shadow, 16);
        const MachineState start = machine;
        // A SYNC flag left over from a step outside the run means nothing to it.
        const bool stale_sync = random() % 2;
        auto restart = [&] {
            sync_waiting = stale_sync;
            machine = start;
            std::memcpy(machine.memory, start_image.data(), MEMORY_SIZE);
        };
        for (uint64_t max = each_of_first ? 1 : longest; max <= (each_of_first ? each_of_first : longest); ++max) {
            restart();
            Outcome fast, stepped;
            {
                const WatchesInForce in_force(watches);
                fast = run_one(pair.threaded, pair.stops, breakpoints, queued, max, noting_key_waits, &polls);
            }
            restart();
            {
                const WatchesInForce in_force(watches);
                stepped = run_one(pair.stepping, pair.stops, breakpoints, queued, max, noting_key_waits, nullptr);
            }
            ASSERT_EQ(difference(fast, stepped), "") << "seed " << seed << " program at " << program << " limit "
                                                     << max << " stop " << stop_text(stepped.stop);
            executed += static_cast<long>(stepped.stop.executed);
            if (stepped.stop.kind != SessionStop::limit) break;
        }
    }
}

TEST_F(ThreadedLoopTest, AgreesWithSteppingOnRandomPrograms) {
    long executed = 0;
    int polls = 0;
    run_programs<0>(8000, 1, executed, polls);
    EXPECT_GT(executed, 8000L * 20) << "the programs ran long enough to mean something";
}

// The same with polls every few instructions: a poll on a taken branch,
// jump, call or return changes nothing that the machine shows.
TEST_F(ThreadedLoopTest, PollsChangeNothing) {
    long executed = 0;
    int polls = 0;
    run_programs<17>(2000, 100'000, executed, polls);
    EXPECT_GT(polls, 2000) << "the front end was polled";
}

// The same without a cycle total, where the loop counts the cycles down to
// the next poll instead.
TEST_F(ThreadedLoopTest, PollsWithoutACycleTotalChangeNothing) {
    long executed = 0;
    int polls = 0;
    run_programs<17, decoding_pages, false>(1000, 500'000, executed, polls);
    EXPECT_GT(polls, 1000) << "the front end was polled";
}

// The data sheet's rules on the fast path: its flags, LEAX and LEAY's Z,
// SEX, and the transfers between sizes that the slow path runs.
TEST_F(ThreadedLoopTest, AgreesWithSteppingInTheDataSheetSet) {
    long executed = 0;
    int polls = 0;
    run_programs<0, datasheet_decoding_pages>(3000, 200'000, executed, polls);
    EXPECT_GT(executed, 3000L * 20) << "the programs ran long enough to mean something";
}

// Machines compared after every instruction of the first 40 of a program, in
// both sets.
TEST_F(ThreadedLoopTest, AgreesWithSteppingAfterEveryInstruction) {
    long executed = 0;
    int polls = 0;
    run_programs<0>(300, 300'000, executed, polls, 40);
    run_programs<0, datasheet_decoding_pages>(300, 400'000, executed, polls, 40);
    EXPECT_GT(executed, 600L * 40) << "the programs ran long enough to mean something";
}

// The same with coverage, a profile or both counted: the counts agree too,
// with polls, in both sets, after every instruction of the first 20 and
// with a board's devices below the I/O page.
TEST_F(ThreadedLoopTest, CountsAgreeWithStepping) {
    long executed = 0;
    int polls = 0;
    run_programs<0>(600, 800'000, executed, polls, 0, true);
    run_programs<17>(200, 900'000, executed, polls, 0, true);
    run_programs<0, datasheet_decoding_pages>(200, 1'000'000, executed, polls, 0, true);
    run_programs<0>(40, 1'100'000, executed, polls, 20, true);
    {
        const BoardMap board;
        run_programs<0>(300, 1'200'000, executed, polls, 0, true);
    }
    EXPECT_GT(executed, 1300L * 20) << "the programs ran long enough to mean something";
}

// A board's map under the same programs: a device whose reads count where
// the stacks usually lie, a ROM over part of the program area and just below
// the I/O page.
TEST_F(ThreadedLoopTest, AgreesWithSteppingWithDevicesBelowTheIoPage) {
    const BoardMap board;
    long executed = 0;
    int polls = 0;
    run_programs<0>(3000, 600'000, executed, polls);
    run_programs<0, datasheet_decoding_pages>(1000, 700'000, executed, polls);
    EXPECT_GT(executed, 4000L * 20) << "the programs ran long enough to mean something";
}

}  // namespace
