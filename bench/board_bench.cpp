#include <benchmark/benchmark.h>

#include <cstdint>

#include "batch/batch_run.h"
#include "cpu/interrupts.h"
#include "cpu/machine_state.h"
#include "machines/machine_setup.h"
#include "support/instruction_set_scope.h"
#include "workloads.h"

// The batch run of count_loop (workloads.h) on boards: the sbc, where no
// line is ever active, and the sbc with a 60 Hz timer on IRQ at the sbc's
// 1.8432 MHz, whose handler in ROM acknowledges each tick. To compare with
// datasheet_batch_run_count_loop_8_breakpoints (run_bench.cpp): the same
// loop under the same instruction set on the specified machine.

namespace {

constexpr uint16_t done = 0x101D;
constexpr int64_t instructions_per_run = 6291713;

const char* const timer_machine = R"(clock_hz = 1843200
[[ram]]
first = 0x0000
last = 0x7FFF
[[rom]]
first = 0xC000
last = 0xFFFF
[acia]
address = 0xA000
size = 0x2000
[timer]
address = 0x8000
rate_hz = 60
)";

// IRQ to $C000: LDA $8000; STA $8000 (the acknowledgement); RTI.
void load_tick_handler() {
    const uint8_t handler[] = {0xB6, 0x80, 0x00, 0xB7, 0x80, 0x00, 0x3B};
    for (unsigned k = 0; k < sizeof handler; ++k) machine.memory[0xC000 + k] = handler[k];
    machine.memory[0xFFF8] = 0xC0;
    machine.memory[0xFFF9] = 0x00;
}

void run_on(benchmark::State& state, const MachineDescription& description, bool ticks) {
    const InstructionSetScope scope(InstructionSet::datasheet);
    BatchMachine stops;
    stops.breakpoints.add(done);
    for (auto _ : state) {
        load_workload(count_loop);
        install_machine(description);
        if (ticks) load_tick_handler();
        machine.s = 0x8000;
        machine.cc = 0;
        batch_run(stops, 0);
        benchmark::DoNotOptimize(machine.total_cycles);
    }
    state.counters["MIPS"] = benchmark::Counter(
        static_cast<double>(instructions_per_run) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
    install_machine(find_machine("specified"));
}

void sbc_batch_run_count_loop(benchmark::State& state) { run_on(state, find_machine("sbc"), false); }

void sbc_60hz_timer_batch_run_count_loop(benchmark::State& state) {
    run_on(state, parse_machine_text(timer_machine, "timer.toml"), true);
}

}  // namespace

BENCHMARK(sbc_batch_run_count_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(sbc_60hz_timer_batch_run_count_loop)->Unit(benchmark::kMillisecond);
