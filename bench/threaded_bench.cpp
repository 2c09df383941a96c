#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>

#include "batch/batch_run.h"
#include "cpu/decoding_pages.h"
#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "exec/breakpoints.h"
#include "exec/run_loop.h"
#include "session/breakpoint_map.h"
#include "session/session_steps.h"
#include "session/threaded_loop.h"
#include "workloads.h"

// The four workloads through the session's rules one instruction at a time
// (SessionSteps alone, as the run loop went before the threaded loop) and
// through the threaded loop, with the same front end, beside the Run loop and
// the batch run that use it. Each run has 8 breakpoints: seven the program
// never reaches and one on its final BRA *, which ends the run. MIPS as in
// the core's benchmarks.

namespace {

// A script's rules without keys or a limit: cycles totalled, a SYNC refused.
struct BenchRun {
    static constexpr bool totals_cycles = true;
    static constexpr bool stops_on_unrecognised = true;
    static constexpr bool limited = false;
    static constexpr uint32_t poll_cycles = 0;

    bool after_instruction() { return false; }
    SyncEnd after_sync() { return SyncEnd::refused; }
};

BreakpointMap eight_breakpoints(const Workload& workload) {
    BreakpointMap map;
    for (uint16_t address : {0x0100, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000}) map.add(address);
    map.add(workload.end);
    return map;
}

int64_t instructions_to_end(const Workload& workload) {
    load_workload(workload);
    int64_t executed = 0;
    for (; machine.pc != workload.end; ++executed) execute_instruction();
    return executed;
}

template <class Run>
void run_workload(benchmark::State& state, const Workload& workload, Run run) {
    const int64_t per_run = instructions_to_end(workload);
    for (auto _ : state) {
        load_workload(workload);
        run();
        benchmark::DoNotOptimize(machine.total_cycles);
    }
    state.counters["MIPS"] = benchmark::Counter(
        static_cast<double>(per_run) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// One run to the end, out of line so that callgrind can count it alone
// (--toggle-collect='*run_by_steps*').
[[gnu::noinline]] void run_by_steps(const BreakpointMap& breakpoints) {
    BenchRun front_end;
    SessionSteps<BenchRun, 0, decoding_pages> steps(front_end, breakpoints, 0, {});
    while (!steps.step()) {
    }
}

void stepping_loop(benchmark::State& state, const Workload& workload) {
    const BreakpointMap breakpoints = eight_breakpoints(workload);
    run_workload(state, workload, [&] { run_by_steps(breakpoints); });
}

void threaded_loop(benchmark::State& state, const Workload& workload) {
    const BreakpointMap breakpoints = eight_breakpoints(workload);
    run_workload(state, workload, [&] {
        BenchRun front_end;
        run_threaded<BenchRun, 0>(front_end, breakpoints, 0);
    });
}

void run_loop(benchmark::State& state, const Workload& workload) {
    const BreakpointMap breakpoints = eight_breakpoints(workload);
    run_workload(state, workload, [&] { run_until_stopped(breakpoints); });
}

void batch(benchmark::State& state, const Workload& workload) {
    BatchMachine stops;
    for (uint16_t address : {0x0100, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000}) stops.breakpoints.add(address);
    stops.breakpoints.add(workload.end);
    run_workload(state, workload, [&] { batch_run(stops, 0); });
}

}  // namespace

#define MORVA_WORKLOAD_BENCHMARKS(name)                                                              \
    BENCHMARK_CAPTURE(stepping_loop, name, name)->Name("stepping_" #name)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(threaded_loop, name, name)->Name("threaded_" #name)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(run_loop, name, name)->Name("run_loop_" #name)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(batch, name, name)->Name("batch_run_" #name)->Unit(benchmark::kMillisecond);

MORVA_WORKLOAD_BENCHMARKS(counting_loop)
MORVA_WORKLOAD_BENCHMARKS(block_copy)
MORVA_WORKLOAD_BENCHMARKS(subroutine_calls)
MORVA_WORKLOAD_BENCHMARKS(count_loop)
