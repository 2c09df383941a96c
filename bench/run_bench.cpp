#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "batch/batch_run.h"
#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "exec/breakpoints.h"
#include "exec/run_loop.h"
#include "workloads.h"

// The Run loop and the batch run against the bare core on one workload
// (count_loop), in millions of instructions per second (MIPS). Both
// have 8 breakpoints set: seven that the program never reaches and one on its
// final BRA *, which ends the run as the bare loop's address test does. The
// batch run also totals cycles; its watched range lies below the program's
// one store, so that every store takes the watched path without a hit.

namespace {

constexpr int64_t instructions_per_run = 6291713;

void load() { load_workload(count_loop); }

void report(benchmark::State& state) {
    state.counters["MIPS"] = benchmark::Counter(
        static_cast<double>(instructions_per_run) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
}

void bare_core_count_loop(benchmark::State& state) {
    for (auto _ : state) {
        load();
        while (machine.pc != count_loop.end) execute_instruction();
        benchmark::DoNotOptimize(machine.pc);
    }
    report(state);
}

constexpr std::initializer_list<uint16_t> breakpoints = {0x0100, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, 0x101D};

void run_loop_count_loop_8_breakpoints(benchmark::State& state) {
    BreakpointTable table;
    for (uint16_t address : breakpoints) table.addresses[table.count++] = address;
    for (auto _ : state) {
        load();
        run_until_stopped(breakpoint_map(table));
        benchmark::DoNotOptimize(machine.pc);
    }
    report(state);
}

void run_batch(benchmark::State& state, BatchMachine& stops) {
    for (auto _ : state) {
        load();
        batch_run(stops, 0);
        benchmark::DoNotOptimize(machine.total_cycles);
    }
    report(state);
}

void batch_run_count_loop_8_breakpoints(benchmark::State& state) {
    BatchMachine stops;
    for (uint16_t address : breakpoints) stops.breakpoints.add(address);
    run_batch(state, stops);
}

void batch_run_count_loop_8_breakpoints_1_watch(benchmark::State& state) {
    BatchMachine stops;
    for (uint16_t address : breakpoints) stops.breakpoints.add(address);
    stops.watches.add(0x0200, 0x02FF);
    run_batch(state, stops);
}

}  // namespace

BENCHMARK(bare_core_count_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(run_loop_count_loop_8_breakpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_run_count_loop_8_breakpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_run_count_loop_8_breakpoints_1_watch)->Unit(benchmark::kMillisecond);
