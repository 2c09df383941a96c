#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "asm/assembly.h"

// The assembler on a generated source: every operand form, labels, forward
// references, SET and EQU, conditionals, local labels, comments, a macro and
// an include, in source lines per second. Sources of 25,000 to 100,000
// lines show how the memory the result keeps grows with the source.

namespace {

// Each block's instruction lines, by block number modulo 8: about ten bytes,
// so that 4,000 blocks fit in the address space without overlapping.
const char* const forms[8] = {
    "l%k lda #1\n ldd #$1234\n lda <$12\n sta $1234\n",  "l%k lda ,x\n lda 5,x\n lda -100,y\n ldd 1000,u\n",
    "l%k lda [,x++]\n lda [$1234]\n lda f%k,pcr\n",      "l%k tfr x,d\n pshs a,b,x\n puls a,b,x\n exg a,b\n abx\n",
    "l%k beq f%k\n bne l%k\n lbra f%k\n lbeq l%k\n",     "l%k lda f%k\n ldx #f%k\n fdb f%k\n fcb 1,2\n",
    "l%k jsr ,x\n jmp [,y]\n leau -1,u\n cmpx #$4000\n", "l%k fcc \"ab\"\n clra\n inca\n mul\n sex\n rts\n",
};

// 25 lines a block.
std::string block(int k) {
    std::string text = forms[k % 8];
    const std::string number = std::to_string(k);
    for (std::size_t at; (at = text.find("%k")) != std::string::npos;) text.replace(at, 2, number);
    int lines = 0;
    for (char ch : text) lines += ch == '\n';
    text = "* block " + number + "\nc" + number + " equ " + number + "\nv set c" + number + "\n" + text;
    text += " bump a\nf" + number + " nop ; end of the block's code\n";
    text += " if c" + number + "&1\n clrb\n else\n ifdef c" + number + "\n endif\n endif\n";
    text += "@here bra @here\n; a comment line\n";
    for (int k2 = lines + 14; k2 < 24; ++k2) text += "e" + number + "_" + std::to_string(k2) + " equ *\n";
    return text + "\n";
}

struct BenchSource {
    std::string path;
    std::string text;
    int64_t lines;
};

BenchSource generated_source(int64_t wanted_lines) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "morva_asm_bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "constants.asm") << "limit equ $4000\nscreen equ $ff00\n";
    BenchSource source{(folder / ("bench_" + std::to_string(wanted_lines) + ".asm")).string(),
                       "bump macro\n inc\\1\n endm\n include \"constants.asm\"\n org $0400\n", 0};
    for (int k = 0; source.lines < wanted_lines; ++k) {
        const std::string lines = block(k);
        source.text += lines;
        for (char ch : lines) source.lines += ch == '\n';
    }
    source.lines += 5;
    std::ofstream(source.path) << source.text;
    return source;
}

void BM_Assemble(benchmark::State& state) {
    const BenchSource source = generated_source(state.range(0));
    // Measured outside the timed loop: mallinfo2 walks the heap.
    std::size_t kept;
    {
        const std::size_t before = mallinfo2().uordblks;
        const Assembly assembly = assemble_text(source.path, source.text, {});
        kept = mallinfo2().uordblks - before;
    }
    for (auto _ : state) {
        Assembly assembly = assemble_text(source.path, source.text, {});
        if (!assembly.errors.empty() || !assembly.warnings.empty())
            state.SkipWithError(message_text(assembly.errors.empty() ? assembly.warnings[0] : assembly.errors[0],
                                             assembly.warnings.empty())
                                    .c_str());
        benchmark::DoNotOptimize(assembly);
    }
    state.counters["lines"] = static_cast<double>(source.lines);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(source.lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["kept_bytes_per_line"] = static_cast<double>(kept) / static_cast<double>(source.lines);
}

}  // namespace

BENCHMARK(BM_Assemble)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
