#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "workloads.h"

// Throughput of the bare core: each workload (workloads.h) runs until it
// reaches its final BRA *, reported as millions of instructions per second
// (MIPS).

namespace {

// Runs the loaded workload to its final BRA * and returns the instructions
// executed. The end is tested once per four instructions, so that the test
// costs little beside execute_instruction; a block that reaches the BRA *
// early runs it again in place, and those runs are counted too.
int64_t run_to_end(uint16_t end) {
    int64_t executed = 0;
    while (machine.pc != end) {
        execute_instruction();
        execute_instruction();
        execute_instruction();
        execute_instruction();
        executed += 4;
    }
    return executed;
}

void run_workload(benchmark::State& state, const Workload& workload) {
    int64_t program_instructions = 0;
    load_workload(workload);
    for (; machine.pc != workload.end; ++program_instructions) execute_instruction();
    int64_t executed = 0;
    for (auto _ : state) {
        load_workload(workload);
        executed += run_to_end(workload.end);
        benchmark::DoNotOptimize(machine.pc);
    }
    state.counters["MIPS"] = benchmark::Counter(static_cast<double>(executed) / 1e6, benchmark::Counter::kIsRate);
    state.counters["instructions_per_run"] = static_cast<double>(program_instructions);
}

void counting_loop_bench(benchmark::State& state) { run_workload(state, counting_loop); }
void block_copy_bench(benchmark::State& state) { run_workload(state, block_copy); }
void subroutine_calls_bench(benchmark::State& state) { run_workload(state, subroutine_calls); }

}  // namespace

BENCHMARK(counting_loop_bench)->Unit(benchmark::kMillisecond);
BENCHMARK(block_copy_bench)->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls_bench)->Unit(benchmark::kMillisecond);

// The one entry point of morva_bench; other benchmark files only register.
BENCHMARK_MAIN();
