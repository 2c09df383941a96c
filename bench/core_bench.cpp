#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "workloads.h"

// Throughput of the bare core: each workload (workloads.h) runs until it
// reaches its final BRA *, reported as millions of
// instructions per second (MIPS), on the pages of this system's instruction
// set and, as datasheet_..., on those of the data sheet's.

namespace {

// Runs the loaded workload to its final BRA * and returns the instructions
// executed. The end is tested once per four instructions, so that the test
// costs little beside execute_instruction; a block that reaches the BRA *
// early runs it again in place, and those runs are counted too.
template <const DecodingPages& pages>
int64_t run_to_end(uint16_t end) {
    int64_t executed = 0;
    while (machine.pc != end) {
        execute_instruction<pages>();
        execute_instruction<pages>();
        execute_instruction<pages>();
        execute_instruction<pages>();
        executed += 4;
    }
    return executed;
}

template <const DecodingPages& pages>
void run_workload(benchmark::State& state, const Workload& workload) {
    int64_t program_instructions = 0;
    load_workload(workload);
    for (; machine.pc != workload.end; ++program_instructions) execute_instruction<pages>();
    int64_t executed = 0;
    for (auto _ : state) {
        load_workload(workload);
        executed += run_to_end<pages>(workload.end);
        benchmark::DoNotOptimize(machine.pc);
    }
    state.counters["MIPS"] = benchmark::Counter(static_cast<double>(executed) / 1e6, benchmark::Counter::kIsRate);
    state.counters["instructions_per_run"] = static_cast<double>(program_instructions);
}

template <const DecodingPages& pages>
void counting_loop_bench(benchmark::State& state) {
    run_workload<pages>(state, counting_loop);
}
template <const DecodingPages& pages>
void block_copy_bench(benchmark::State& state) {
    run_workload<pages>(state, block_copy);
}
template <const DecodingPages& pages>
void subroutine_calls_bench(benchmark::State& state) {
    run_workload<pages>(state, subroutine_calls);
}
template <const DecodingPages& pages>
void indexed_operands_bench(benchmark::State& state) {
    run_workload<pages>(state, indexed_operands);
}

}  // namespace

BENCHMARK(counting_loop_bench<decoding_pages>)->Name("counting_loop_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(block_copy_bench<decoding_pages>)->Name("block_copy_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls_bench<decoding_pages>)->Name("subroutine_calls_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(indexed_operands_bench<decoding_pages>)->Name("indexed_operands_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(counting_loop_bench<datasheet_decoding_pages>)
    ->Name("datasheet_counting_loop_bench")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(block_copy_bench<datasheet_decoding_pages>)->Name("datasheet_block_copy_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls_bench<datasheet_decoding_pages>)
    ->Name("datasheet_subroutine_calls_bench")
    ->Unit(benchmark::kMillisecond);

// The one entry point of morva_bench; other benchmark files only register.
BENCHMARK_MAIN();
