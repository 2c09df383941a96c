#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cpu/execute.h"
#include "cpu/machine_state.h"

// Throughput of the bare core: each workload is a fixed 6809 program run
// from $1000 until it reaches its final BRA *, reported as millions of
// instructions per second (MIPS), on the pages of this system's instruction
// set and, as datasheet_..., on those of the data sheet's.

namespace {

struct Workload {
    std::vector<uint8_t> program;          // loaded at $1000
    std::vector<uint8_t> data;             // loaded at $2000
    uint16_t end;                          // address of the final BRA *
};

const Workload counting_loop = {
    {
        0x8E, 0x00, 0x00,  // 1000 start: LDX #$0000
        0xCC, 0x00, 0x00,  // 1003        LDD #$0000
        0xC3, 0x00, 0x01,  // 1006 loop:  ADDD #$0001
        0x30, 0x01,        // 1009        LEAX 1,X
        0x8C, 0xFF, 0xFF,  // 100B        CMPX #$FFFF
        0x26, 0xF6,        // 100E        BNE loop
        0xBE, 0x20, 0x00,  // 1010        LDX $2000
        0x30, 0x1F,        // 1013        LEAX -1,X
        0xBF, 0x20, 0x00,  // 1015        STX $2000
        0x26, 0xE6,        // 1018        BNE start
        0x20, 0xFE,        // 101A        BRA *
    },
    {0x01, 0x7D},  // 2000: the outer count, $017D
    0x101A,
};

const Workload block_copy = {
    {
        0x8E, 0x30, 0x00,        // 1000 outer: LDX #$3000
        0x10, 0x8E, 0x50, 0x00,  // 1003        LDY #$5000
        0xA6, 0x80,              // 1007 copy:  LDA ,X+
        0xA7, 0xA0,              // 1009        STA ,Y+
        0x8C, 0x40, 0x00,        // 100B        CMPX #$4000
        0x26, 0xF7,              // 100E        BNE copy
        0x7A, 0x20, 0x00,        // 1010        DEC $2000
        0x26, 0xEB,              // 1013        BNE outer
        0x20, 0xFE,              // 1015        BRA *
    },
    {0x40},  // 2000: 64 copies of 4 KB
    0x1015,
};

const Workload subroutine_calls = {
    {
        0x10, 0xCE, 0x08, 0x00,  // 1000       LDS #$0800
        0xCE, 0x0A, 0x00,        // 1004       LDU #$0A00
        0x8E, 0x00, 0x00,        // 1007       LDX #$0000
        0x8D, 0x09,              // 100A loop: BSR sub
        0x30, 0x1F,              // 100C       LEAX -1,X
        0x8C, 0x00, 0x00,        // 100E       CMPX #$0000
        0x26, 0xF7,              // 1011       BNE loop
        0x20, 0xFE,              // 1013       BRA *
        0x34, 0x36,              // 1015 sub:  PSHS Y,X,B,A
        0x17, 0x00, 0x03,        // 1017       LBSR sub2
        0x35, 0x36,              // 101A       PULS A,B,X,Y
        0x39,                    // 101C       RTS
        0x36, 0x06,              // 101D sub2: PSHU B,A
        0x3D,                    // 101F       MUL
        0x37, 0x06,              // 1020       PULU A,B
        0x39,                    // 1022       RTS
    },
    {},
    0x1013,
};

void load(const Workload& workload) {
    static std::vector<uint8_t> image(MEMORY_SIZE);
    machine = MachineState{};
    machine.memory = image.data();
    std::fill(image.begin(), image.end(), 0);
    std::copy(workload.program.begin(), workload.program.end(), image.begin() + 0x1000);
    std::copy(workload.data.begin(), workload.data.end(), image.begin() + 0x2000);
    machine.pc = 0x1000;
}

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
    load(workload);
    for (; machine.pc != workload.end; ++program_instructions) execute_instruction<pages>();
    int64_t executed = 0;
    for (auto _ : state) {
        load(workload);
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

}  // namespace

BENCHMARK(counting_loop_bench<decoding_pages>)->Name("counting_loop_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(block_copy_bench<decoding_pages>)->Name("block_copy_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls_bench<decoding_pages>)->Name("subroutine_calls_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(counting_loop_bench<datasheet_decoding_pages>)
    ->Name("datasheet_counting_loop_bench")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(block_copy_bench<datasheet_decoding_pages>)->Name("datasheet_block_copy_bench")->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls_bench<datasheet_decoding_pages>)
    ->Name("datasheet_subroutine_calls_bench")
    ->Unit(benchmark::kMillisecond);

// The one entry point of morva_bench; other benchmark files only register.
BENCHMARK_MAIN();
