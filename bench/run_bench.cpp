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
#include "support/instruction_set_scope.h"

// The Run loop and the batch run against the bare core on one workload
// (count_loop in workloads.h), in millions of instructions per second (MIPS). Both
// have 8 breakpoints set: seven that the program never reaches and one on its
// final BRA *, which ends the run as the bare loop's address test does. The
// batch run also totals cycles; its watched range lies below the program's
// one store, so that every store takes the watched path without a hit. With
// break input the keyboard is never read, so only the loop's test of the
// note is paid; called as a routine, the loop ends in an RTS instead of at
// its breakpoint, and each instruction also tests for the return. Each runs
// again as datasheet_... in the data sheet's instruction set.

namespace {

constexpr uint16_t done = 0x101D;
constexpr int64_t instructions_per_run = 6291713;

void load() { load_workload(count_loop); }

void report(benchmark::State& state, int64_t instructions = instructions_per_run) {
    state.counters["MIPS"] = benchmark::Counter(
        static_cast<double>(instructions) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
}

template <const DecodingPages& pages>
void bare_core_count_loop(benchmark::State& state) {
    for (auto _ : state) {
        load();
        while (machine.pc != done) execute_instruction<pages>();
        benchmark::DoNotOptimize(machine.pc);
    }
    report(state);
}

constexpr std::initializer_list<uint16_t> breakpoints = {0x0100, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, done};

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

void batch_run_count_loop_8_breakpoints_break_input(benchmark::State& state) {
    BatchMachine stops;
    for (uint16_t address : breakpoints) stops.breakpoints.add(address);
    stops.break_on_input = true;
    run_batch(state, stops);
}

void batch_call_count_loop_8_breakpoints(benchmark::State& state) {
    BatchMachine stops;
    for (uint16_t address : breakpoints)
        if (address != done) stops.breakpoints.add(address);
    for (auto _ : state) {
        load();
        machine.memory[done] = 0x39;  // RTS
        machine.s = 0x8000;
        const CallReturn call{.address = 0x0F00, .level = machine.s};
        machine.s -= 2;
        machine.memory[machine.s] = 0x0F;
        machine.memory[machine.s + 1] = 0x00;
        batch_run_to_return(stops, 0, call);
        benchmark::DoNotOptimize(machine.total_cycles);
    }
    report(state, instructions_per_run + 1);
}

// A run benchmark with the session in the data sheet's instruction set.
template <void (*bench)(benchmark::State&)>
void under_datasheet(benchmark::State& state) {
    const InstructionSetScope scope(InstructionSet::datasheet);
    bench(state);
}

}  // namespace

BENCHMARK(bare_core_count_loop<decoding_pages>)->Name("bare_core_count_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(run_loop_count_loop_8_breakpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_run_count_loop_8_breakpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_run_count_loop_8_breakpoints_1_watch)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_run_count_loop_8_breakpoints_break_input)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_call_count_loop_8_breakpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_core_count_loop<datasheet_decoding_pages>)
    ->Name("datasheet_bare_core_count_loop")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(under_datasheet<run_loop_count_loop_8_breakpoints>)
    ->Name("datasheet_run_loop_count_loop_8_breakpoints")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(under_datasheet<batch_run_count_loop_8_breakpoints>)
    ->Name("datasheet_batch_run_count_loop_8_breakpoints")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(under_datasheet<batch_run_count_loop_8_breakpoints_1_watch>)
    ->Name("datasheet_batch_run_count_loop_8_breakpoints_1_watch")
    ->Unit(benchmark::kMillisecond);
