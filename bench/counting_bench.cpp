#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "session/coverage_counts.h"
#include "session/profile_counter.h"
#include "workloads.h"

// What coverage and profiling cost a batch run: count_loop (one routine, no
// calls) and the subroutine calls (a BSR and an LBSR every seven
// instructions) through batch_run with 8 breakpoints and cycles totalled,
// plain, with coverage, with the profile and with both. MIPS as in the
// core's benchmarks; each run is the out-of-line batch_run, so that callgrind
// can count it alone (--toggle-collect='batch_run*').

namespace {

enum Counting : unsigned { none = 0, coverage = 1, profile = 2, both = 3 };

int64_t instructions_to_end(const Workload& workload) {
    load_workload(workload);
    int64_t executed = 0;
    for (; machine.pc != workload.end; ++executed) execute_instruction();
    return executed;
}

void counted_batch_run(benchmark::State& state, const Workload& workload, Counting counting) {
    const int64_t per_run = instructions_to_end(workload);
    BatchMachine stops;
    for (uint16_t address : {0x0100, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000}) stops.breakpoints.add(address);
    stops.breakpoints.add(workload.end);
    std::vector<uint64_t> counts(0x10000);
    for (auto _ : state) {
        load_workload(workload);
        // A new profile each run, as each script starts one; its setting up
        // is timed with the run.
        std::unique_ptr<ProfileCounter> counter;
        if (counting & profile) counter = std::make_unique<ProfileCounter>();
        coverage_counts = (counting & coverage) ? counts.data() : nullptr;
        profile_counter = counter.get();
        batch_run(stops, 0);
        benchmark::DoNotOptimize(machine.total_cycles);
        coverage_counts = nullptr;
        profile_counter = nullptr;
    }
    state.counters["MIPS"] = benchmark::Counter(
        static_cast<double>(per_run) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// counting_batch_run_WORKLOAD, then _coverage, _profile and _coverage_profile.
const bool registered = [] {
    const std::pair<const char*, const Workload*> workloads[] = {{"count_loop", &count_loop},
                                                                 {"subroutine_calls", &subroutine_calls}};
    const char* const suffixes[] = {"", "_coverage", "_profile", "_coverage_profile"};
    for (const auto& [name, workload] : workloads)
        for (unsigned counting = none; counting <= both; ++counting)
            benchmark::RegisterBenchmark((std::string("counting_batch_run_") + name + suffixes[counting]).c_str(),
                                         counted_batch_run, *workload, static_cast<Counting>(counting))
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
