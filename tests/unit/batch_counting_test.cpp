// Coverage and profiles: what a script counts and the files it writes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "batch_fixture.h"
#include "machines/machine_description.h"
#include "machines/machine_setup.h"
#include "support/counts_in_force.h"
#include "support/instruction_set_scope.h"

namespace {

using BatchCounting = BatchTest;

std::string contents_of(const std::string& name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string absolute(const std::string& name) {
    return std::filesystem::absolute(name).lexically_normal().string();
}

// Line by line: 2 to 9 assemble instructions, 10 only data.
const char* const loop_source =
    " org $2000\n"       // 1
    "start ldb #3\n"     // 2
    "loop decb\n"        // 3
    " bne loop\n"        // 4
    " lda #1\n"          // 5
    " bsr sub\n"         // 6
    "done bra done\n"    // 7
    "sub rts\n"          // 8
    "never nop\n"        // 9
    "table fcb 1,2\n"    // 10
    " end start\n";

std::string tracefile(const std::string& source, const std::string& counts, const char* found, const char* hit) {
    return "SF:" + source + "\n" + counts + "LF:" + found + "\nLH:" + hit + "\nend_of_record\n";
}

TEST_F(BatchCounting, CoverageCountsEachSourceLineThatAssembledAnInstruction) {
    std::ofstream(path("loop.asm")) << loop_source;
    ScriptOutcome outcome = run("load " + path("loop.asm") + "\nset s 8000\nbreak done\ncoverage " +
                                path("cov.info") + "\nrun\n");
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(contents_of(path("cov.info")),
              tracefile(absolute(path("loop.asm")),
                        "DA:2,1\nDA:3,3\nDA:4,3\nDA:5,1\nDA:6,1\nDA:7,0\nDA:8,1\nDA:9,0\n", "8", "6"));
}

// Every way a script executes instructions counts them, from the coverage line on.
TEST_F(BatchCounting, CoverageCountsFromItsLineThroughEveryCommandThatExecutes) {
    struct Case {
        const char* before;  // before the coverage line
        const char* after;
        const char* counts;  // DA lines 2 to 9
        const char* hit;
    };
    const Case cases[] = {
        {"", "step 3", "DA:2,1\nDA:3,1\nDA:4,1\nDA:5,0\nDA:6,0\nDA:7,0\nDA:8,0\nDA:9,0\n", "3"},
        {"step 3", "break done\nrun", "DA:2,0\nDA:3,2\nDA:4,2\nDA:5,1\nDA:6,1\nDA:7,0\nDA:8,1\nDA:9,0\n", "5"},
        {"step 7", "over 2", "DA:2,0\nDA:3,0\nDA:4,0\nDA:5,1\nDA:6,1\nDA:7,0\nDA:8,1\nDA:9,0\n", "3"},
        {"", "trace TRACE 4", "DA:2,1\nDA:3,2\nDA:4,1\nDA:5,0\nDA:6,0\nDA:7,0\nDA:8,0\nDA:9,0\n", "3"},
        {"", "call sub\ncall sub\ncall never 1", "DA:2,0\nDA:3,0\nDA:4,0\nDA:5,0\nDA:6,0\nDA:7,0\nDA:8,2\nDA:9,1\n",
         "2"},
        // A run that stops on a watched write or a wait for a key has executed the instruction.
        // (line 6 becomes sta $3000, then lda $ff08).
        {"poke 2007 B7 30 00", "watch 3000\nrun", "DA:2,1\nDA:3,3\nDA:4,3\nDA:5,1\nDA:6,1\nDA:7,0\nDA:8,0\nDA:9,0\n",
         "5"},
        {"break input\npoke 2007 B6 FF 08", "run", "DA:2,1\nDA:3,3\nDA:4,3\nDA:5,1\nDA:6,1\nDA:7,0\nDA:8,0\nDA:9,0\n",
         "5"},
    };
    std::ofstream(path("loop.asm")) << loop_source;
    for (const Case& c : cases) {
        reset();
        std::string after = c.after;
        if (auto at = after.find("TRACE"); at != std::string::npos) after.replace(at, 5, path("trace.txt"));
        ScriptOutcome outcome = run("load " + path("loop.asm") + "\nset s 8000\nlimit 1000\n" + c.before + "\ncoverage " +
                                    path("cov.info") + "\n" + after + "\n");
        ASSERT_EQ(outcome.status, 0) << c.after << "\n" << outcome.out << outcome.err;
        EXPECT_EQ(contents_of(path("cov.info")), tracefile(absolute(path("loop.asm")), c.counts, "8", c.hit))
            << c.before << " / " << c.after;
    }
}

TEST_F(BatchCounting, CoverageOfAnIncludedFileIsARecordOfItsOwn) {
    std::filesystem::create_directories(folder / "src");
    std::ofstream(path("src/main.asm")) << " org $1000\nstart lda #1\n include \"sub.inc\"\n bra start\n";
    std::ofstream(path("src/sub.inc")) << " ldb #2\n nop\n";
    ScriptOutcome outcome =
        run("load " + path("src/main.asm") + "\nset pc start\ncoverage " + path("cov.info") + "\nstep 5\n");
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(contents_of(path("cov.info")), tracefile(absolute(path("src/main.asm")), "DA:2,2\nDA:4,1\n", "2", "2") +
                                                 tracefile(absolute(path("src/sub.inc")), "DA:1,1\nDA:2,1\n", "2", "2"));
}

// A script's asm line is the source of what it assembled (an instruction, not FCB).
TEST_F(BatchCounting, CoverageOfAScriptsAsmLinesNamesTheScript) {
    const std::string script = path("patch.bat");
    std::ofstream(script) << "coverage " << path("cov.info")
                          << "\nasm 3000 \"lda #1\"\nasm 3002 \"bra $3000\"\nasm 3004 \"fcb 1\"\nset pc 3000\nstep 3\n";
    std::ifstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    BatchSession session(out);
    session.script_name = script;
    ASSERT_EQ(run_batch_script(in, session, err), 0) << out.str() << err.str();
    EXPECT_EQ(contents_of(path("cov.info")), tracefile(absolute(script), "DA:2,2\nDA:3,1\n", "2", "2"));
}

// The by-address form: the image's disassembly as its listing, a new line
// wherever execution began inside an instruction's bytes.
TEST_F(BatchCounting, CoverageOfAnImageListsItsDisassemblyBesideTheTracefile) {
    const uint8_t program[] = {
        0x8C, 0x86, 0x01,  // 3000 cmpx #$8601, never executed; $3001 is lda #$01
        0x7E, 0x30, 0x01,  // 3003 jmp $3001
        0x12,              // 3006 nop
    };
    std::ofstream(path("loop.bin"), std::ios::binary).write(reinterpret_cast<const char*>(program), sizeof program);
    std::filesystem::create_directories(folder / "out");
    ScriptOutcome outcome = run("load " + path("loop.bin") + " 3000\nset pc 3003\ncoverage " + path("out/raw.info") +
                                "\nstep 3\ndisasm 3000 1\ndisasm 3001 3\n");
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const std::string listing = absolute(path("out/loop.bin.dis"));
    EXPECT_EQ(contents_of(path("out/raw.info")), tracefile(listing, "DA:1,0\nDA:2,1\nDA:3,2\nDA:4,0\n", "4", "2"));
    // The listing's lines are disasm's.
    const std::string out = outcome.out;
    EXPECT_EQ(contents_of(listing), out.substr(out.size() - contents_of(listing).size()));
}

TEST_F(BatchCounting, CoverageOfSourceAndImageLoadedOverEachOtherNamesBoth) {
    std::ofstream(path("loop.asm")) << loop_source;
    const uint8_t nop = 0x12;
    std::ofstream(path("one.bin"), std::ios::binary).write(reinterpret_cast<const char*>(&nop), 1);
    ScriptOutcome outcome = run("load " + path("loop.asm") + "\nload " + path("one.bin") + " 200C\ncoverage " +
                                path("cov.info") + "\nset pc 200C\nstep\n");
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(contents_of(path("cov.info")),
              tracefile(absolute(path("loop.asm")),
                        "DA:2,0\nDA:3,0\nDA:4,0\nDA:5,0\nDA:6,0\nDA:7,0\nDA:8,0\nDA:9,1\n", "8", "1") +
                  tracefile(absolute(path("one.bin.dis")), "DA:1,1\n", "1", "1"));
}

const char* const table_head =
    "function              calls  instructions  with callees        cycles  with callees\n";

const char* const calls_source =
    " org $4000\n"
    "outer bsr inner\n"  // 7 cycles
    " bsr inner\n"
    " rts\n"             // 5
    "inner nop\n"        // 2
    " rts\n"
    "rec decb\n"         // 2: B levels deep, returning through one RTS each
    " beq out\n"         // 3
    " bsr rec\n"
    "out rts\n";

// Each routine's figures, by itself and with what it called, the most cycles
// by itself first; the script stands for whatever no call entered.
TEST_F(BatchCounting, ProfileTableGivesCallsInstructionsAndCyclesOfEachRoutine) {
    struct Case {
        const char* calls;
        const char* printed;  // before the table
        const char* rows;
    };
    const Case cases[] = {
        {"cycles 0\ncall outer\ncycles", "33\n",
         "outer                     1             3             7            19            33\n"
         "inner                     2             4             4            14            14\n"
         "(script)                  0             0             7             0            33\n"},
        // Recursion counts a routine's time with its callees once.
        {"set b 3\ncall rec", "",
         "rec                       3            11            11            44            44\n"
         "(script)                  0             0            11             0            44\n"},
        // With S at 0 the return address wraps to $FFFE, and the RTS takes S back over it.
        {"set s 0\ncall inner", "",
         "inner                     1             2             2             7             7\n"
         "(script)                  0             0             2             0             7\n"},
        // What runs outside any call is the script's own; a tie keeps the script first.
        {"set pc outer\nbreak 4004\nrun", "",
         "(script)                  0             2             6            14            28\n"
         "inner                     2             4             4            14            14\n"},
    };
    std::ofstream(path("calls.asm")) << calls_source;
    for (const Case& c : cases) {
        reset();
        ScriptOutcome outcome = run("load " + path("calls.asm") + "\nset s 8000\nquiet\nprofile\n" + c.calls + "\n");
        ASSERT_EQ(outcome.status, 0) << c.calls << "\n" << outcome.out << outcome.err;
        EXPECT_EQ(outcome.out, std::string(c.printed) + table_head + c.rows) << c.calls;
    }
}

TEST_F(BatchCounting, ProfileFileCountsFromItsLine) {
    std::ofstream(path("calls.asm")) << calls_source;
    ScriptOutcome outcome = run("load " + path("calls.asm") + "\nset s 8000\ncall inner\nprofile " +
                                path("p.out") + "\ncall outer\n");
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const std::string profile = contents_of(path("p.out"));
    EXPECT_EQ(profile.rfind("# callgrind format\n", 0), 0u) << profile;
    EXPECT_NE(profile.find("\nsummary: 7 33\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("\ntotals: 7 33\n"), std::string::npos) << profile;
    // The script's call at its line 5, and outer's two calls of inner from their lines.
    EXPECT_NE(profile.find("cfn=outer\ncalls=1 0x4000 2\n0x0000 5 7 33\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("cfn=inner\ncalls=1 0x4005 5\n0x4000 2 2 7\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("cfn=inner\ncalls=1 0x4005 5\n0x4002 3 2 7\n"), std::string::npos) << profile;
}

// At $2000, three times round: a call of a routine that counts X down from
// 600, a store into the I/O page's unused part and an indirect load, the
// two of which the fast path leaves to a step; then BRA * for ever.
const std::vector<uint8_t> counted_program = {
    0x10, 0x8E, 0x00, 0x03,  // 2000       LDY #3
    0xBD, 0x20, 0x30,        // 2004 loop: JSR $2030
    0xB7, 0xFF, 0x0A,        // 2007       STA $FF0A
    0xA6, 0x9F, 0x30, 0x00,  // 200A       LDA [$3000]
    0x31, 0x3F,              // 200E       LEAY -1,Y
    0x26, 0xF2,              // 2010       BNE loop
    0x20, 0xFE,              // 2012       BRA *
};
const std::vector<uint8_t> counted_routine = {
    0x8E, 0x02, 0x58,  // 2030       LDX #600
    0x30, 0x1F,        // 2033 down: LEAX -1,X
    0x26, 0xFC,        // 2035       BNE down
    0x39,              // 2037       RTS
};

// Runs on the fast path, resumed after each stop, count what stepping the
// same instructions one at a time counts: with coverage, with the profile
// and with both, through calls and returns, a prefixed instruction, the
// instructions that the fast path leaves to a step, breakpoints, runs ended
// by the limit and stretches longer than the fast path's trace of them.
TEST_F(BatchCounting, RunsCountAsSingleStepsDo) {
    struct Case {
        const char* name;
        std::vector<uint16_t> breakpoints;
        int runs;
        uint64_t limit;
    };
    const Case cases[] = {
        {"one run, ended by the limit in BRA *", {}, 1, 5000},
        {"runs ended by the limit inside the routine", {}, 6, 700},
        {"breakpoints on a store to the I/O page and on RTS", {0x2007, 0x2037}, 7, 5000},
        {"breakpoints where the run starts and on the routine", {0x2000, 0x2030}, 5, 5000},
        {"a breakpoint in the routine's loop", {0x2033}, 40, 5000},
    };
    struct Counting {
        const char* name;
        bool coverage, profile;
    };
    const Counting countings[] = {{"coverage", true, false}, {"profile", false, true}, {"both", true, true}};
    // The counts of running the program by `run`.
    auto counted = [this](const Counting& counting, const std::function<void()>& run) {
        reset();
        std::copy(counted_program.begin(), counted_program.end(), image.begin() + 0x2000);
        std::copy(counted_routine.begin(), counted_routine.end(), image.begin() + 0x2030);
        image[0x3000] = 0x30, image[0x3001] = 0x10;  // the indirect load's pointer
        machine.pc = 0x2000;
        machine.s = 0x8000;
        CountsInForce counts(counting.coverage, counting.profile);
        run();
        return counts.text();
    };
    for (const Case& c : cases)
        for (const Counting& counting : countings) {
            BatchMachine m;
            for (uint16_t address : c.breakpoints) m.breakpoints.add(address);
            uint64_t executed = 0;
            const std::string run_counts = counted(counting, [&] {
                for (int i = 0; i < c.runs; ++i) executed += batch_run(m, c.limit).executed;
            });
            const std::string step_counts = counted(counting, [&] {
                for (uint64_t i = 0; i < executed; ++i) batch_step(m);
            });
            EXPECT_EQ(run_counts, step_counts) << c.name << ", " << counting.name;
        }
}

// On a board the timer's ticks and their handler come between the program's
// instructions; a counting run still counts as single steps do.
TEST_F(BatchCounting, ABoardsRunCountsAsSingleStepsDo) {
    const char* const ticking = "clock_hz = 1000000\n"
                                "[[ram]]\nfirst = 0x0000\nlast = 0x7FFF\n"
                                "[[rom]]\nfirst = 0xC000\nlast = 0xFFFF\n"
                                "[timer]\naddress = 0x8000\nperiod_cycles = 100\n";
    const InstructionSetScope set(instruction_set);  // the board's set, for this test only
    auto counted = [this, ticking](bool coverage, bool profile, const std::function<void()>& run) {
        reset();
        EXPECT_FALSE(install_machine(parse_machine_text(ticking, "ticking.toml")));
        // loop: ANDCC #$EF; NOP; BRA loop-1 / at $1010: LDA $8000; STA $8000; RTI
        const uint8_t program[] = {0x1C, 0xEF, 0x12, 0x20, 0xFD};
        const uint8_t handler[] = {0xB6, 0x80, 0x00, 0xB7, 0x80, 0x00, 0x3B};
        std::copy(std::begin(program), std::end(program), image.begin() + 0x1000);
        std::copy(std::begin(handler), std::end(handler), image.begin() + 0x1010);
        image[0xFFF8] = 0x10, image[0xFFF9] = 0x10;
        machine.pc = 0x1000;
        machine.s = 0x7000;
        CountsInForce counts(coverage, profile);
        run();
        return counts.text();
    };
    for (const auto& [coverage, profile] : {std::pair{true, false}, {false, true}, {true, true}}) {
        BatchMachine m;
        std::string run_counts, step_counts;
        uint64_t executed = 0;
        run_counts = counted(coverage, profile, [&] { executed = batch_run(m, 1000).executed; });
        step_counts = counted(coverage, profile, [&] {
            for (uint64_t i = 0; i < executed; ++i) batch_step(m);
        });
        EXPECT_EQ(executed, 1000u);
        // A step on a board totals an interrupt's entry with the instruction
        // before it, where a run's profile leaves it out: the instructions
        // compare, not the cycles.
        const std::regex cycles("/[0-9]+");
        EXPECT_EQ(std::regex_replace(run_counts, cycles, ""), std::regex_replace(step_counts, cycles, ""))
            << "coverage " << coverage << ", profile " << profile;
        EXPECT_NE(run_counts.find(profile ? "4112 38" : "1010 38"), std::string::npos)
            << "the handler ran 38 times:\n" << run_counts;
    }
    install_machine(find_machine("specified"));
}

TEST_F(BatchCounting, BadCountingLinesAreScriptErrors) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"coverage", "test.bat:1: coverage: missing FILE"},
        {"coverage a b", "test.bat:1: coverage: "},
        {"profile a b", "test.bat:1: profile: "},
        {"coverage FOLDER/a.info\ncoverage FOLDER/b.info", "test.bat:2: coverage: already on, written to FOLDER/a.info"},
        {"profile FOLDER/a.out\nprofile FOLDER/b.out", "test.bat:2: profile: already on, written to FOLDER/a.out"},
        {"profile\nprofile FOLDER/a.out\nprofile", "test.bat:3: profile: already on, printed as a table"},
        {"coverage FOLDER/none/a.info", "test.bat:1: coverage: FOLDER/none/a.info: cannot create"},
        {"profile FOLDER/none/a.out", "test.bat:1: profile: FOLDER/none/a.out: cannot create"},
    };
    for (const Case& c : cases) {
        auto in_folder = [&](std::string text) {
            for (std::size_t at; (at = text.find("FOLDER")) != std::string::npos;) text.replace(at, 6, folder.string());
            return text;
        };
        ScriptOutcome outcome = run(in_folder(c.script) + "\n");
        EXPECT_EQ(outcome.status, 2) << c.script;
        EXPECT_EQ(outcome.err.rfind("morva: " + in_folder(c.error), 0), 0u) << c.script << "\n" << outcome.err;
    }
}

}  // namespace
