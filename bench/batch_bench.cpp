#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/script_words.h"
#include "batch/symbol_list.h"
#include "cpu/machine_state.h"

// Two costs of a script that grow with its symbols: a symbol list whose
// labels share one address, read twice (the second reading moves every
// label), and asm lines in a session that knows many labels. Both must
// grow in proportion to the work: the time per label, and per asm line,
// stays flat as the labels grow.

namespace {

std::string shared_address_list(int labels) {
    std::string text;
    for (int k = 0; k < labels; ++k) text += "label" + std::to_string(k) + " EQU $1000\n";
    return text;
}

void BM_SymbolListSharingOneAddressReadTwice(benchmark::State& state) {
    const std::string list = shared_address_list(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SymbolTable table;
        for (int reading = 0; reading < 2; ++reading) {
            std::istringstream in(list);
            benchmark::DoNotOptimize(read_symbols(in, table));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_SymbolListSharingOneAddressReadTwice)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// An asm line naming one label, among state.range(0) labels.
void BM_AsmLineAmongManySymbols(benchmark::State& state) {
    std::vector<uint8_t> image(MEMORY_SIZE, 0);
    machine = MachineState{};
    machine.memory = image.data();
    std::ostringstream out;
    BatchSession session(out);
    session.errors = &out;
    for (int k = 0; k < state.range(0); ++k) session.symbols.define("label" + std::to_string(k), 0x1000);
    const std::vector<ScriptWord> words = split_words("asm 2000 \"jsr label7\"");
    for (auto _ : state) {
        out.str("");
        asm_command(session, ScriptArguments(words, session.symbols));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AsmLineAmongManySymbols)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
