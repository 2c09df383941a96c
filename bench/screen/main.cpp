// Run mode through the real screen: each morva binary named on the command
// line runs the screen program to its breakpoint, and has a run of the
// endless loop stopped with Esc, N times, the binaries taking turns
// (A B A B ...). Reports the medians and spreads, and each binary's speed
// against the first's: the ratio of the medians, and that of the minimums,
// the runs least disturbed by the host's other work.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/files_fixture.h"
#include "screen_program.h"
#include "screen_run.h"
#include "timings.h"

namespace {

struct Measured {
    std::string binary;
    std::vector<double> run_ms;
    std::vector<double> esc_ms;
};

int usage() {
    std::fprintf(stderr, "usage: morva_screen_bench [--repetitions N] BINARY...\n");
    return 2;
}

void report(const std::vector<Measured>& measured) {
    std::printf("%-36s %-29s %6s  %-15s  %s\n", "", "run to breakpoint, ms", "", "Esc latency, ms",
                "speed: first / this");
    std::printf("%-36s %9s %9s %9s %6s  %7s %7s  %8s %8s\n", "binary", "median", "min", "max", "MIPS", "median", "max",
                "medians", "minimums");
    Timings first = summarise(measured.front().run_ms);
    for (const Measured& m : measured) {
        Timings run = summarise(m.run_ms);
        Timings esc = summarise(m.esc_ms);
        double mips = static_cast<double>(ending_instructions) / run.median / 1e3;
        std::printf("%-36s %9.1f %9.1f %9.1f %6.0f  %7.1f %7.1f  %8.2f %8.2f\n", m.binary.c_str(), run.median, run.min,
                    run.max, mips, esc.median, esc.max, first.median / run.median, first.min / run.min);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int repetitions = 10;
    std::vector<Measured> measured;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) {
            repetitions = std::atoi(argv[++i]);
            if (repetitions < 1) return usage();
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            measured.push_back({argv[i], {}, {}});
        }
    }
    if (measured.empty()) return usage();

    TemporaryDirectory directory;
    directory.write(screen_program_file, screen_program());
    std::vector<std::unique_ptr<ScreenRun>> runs;
    for (const Measured& m : measured) {
        // The binary starts in the program's directory.
        runs.push_back(std::make_unique<ScreenRun>(std::filesystem::absolute(m.binary).string(), directory));
        if (!runs.back()->prepare()) {
            std::fprintf(stderr, "%s: %s\n", m.binary.c_str(), runs.back()->error().c_str());
            return 1;
        }
    }

    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (size_t b = 0; b < runs.size(); ++b) {
            double run_ms = 0;
            double esc_ms = 0;
            if (!runs[b]->run_to_breakpoint(run_ms) || !runs[b]->esc_latency(esc_ms)) {
                std::fprintf(stderr, "%s: %s\n", measured[b].binary.c_str(), runs[b]->error().c_str());
                return 1;
            }
            measured[b].run_ms.push_back(run_ms);
            measured[b].esc_ms.push_back(esc_ms);
            std::fprintf(stderr, "%d %s: run %.1f ms, Esc %.1f ms\n", repetition + 1, measured[b].binary.c_str(),
                         run_ms, esc_ms);
        }
    }
    report(measured);
    return 0;
}
