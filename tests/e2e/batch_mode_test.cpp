// morva --batch as a build runs it: standard input, output and error
// redirected, no terminal and no TERM.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "harness/process_run.h"

namespace {

// Every test here starts morva in the directory above MORVA_EXAMPLES, so script names such as
// examples/greeting.script resolve, and so do the names inside the scripts. parent_path drops the
// last component only, so the macro must not end in a slash.
const std::string project = std::filesystem::path(MORVA_EXAMPLES).parent_path().string();

// Each call is a new process with a fresh machine, so nothing a script sets carries over to the
// next call. Without an input the script read from "-" is empty.
ProcessResult run_batch(const std::vector<std::string>& arguments, const std::string& input = "") {
    return run_morva(arguments, ProcessInput{project, input, true, 10000});
}

// Gives each test a folder of its own for the files it writes. The process id and the test's name
// are both in the folder's name, so tests running at the same time do not overwrite each other's
// files.
class BatchMode : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::filesystem::temp_directory_path() /
                 ("morva_batch_mode_" + std::to_string(::getpid()) + "_" + test);
        // A folder left over under the same name is not an error; it is simply used again.
        std::filesystem::create_directories(folder);
    }
    // Runs after a failed assertion too, so whatever a test or the morva it started wrote in the
    // folder goes with it.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Returns the full path, since the process started later runs in the project directory and not
    // in this folder.
    std::string write(const std::string& name, const std::string& text) {
        std::string file = (folder / name).string();
        // Binary mode keeps the bytes as given, which the state file needs. The stream is a
        // temporary, closed at the end of this statement, so the file is complete before a process
        // is started to read it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path folder;
};

// The stop line comes from the run, the count from the script's expects. Stopping at a breakpoint
// is no failure, so the status is 0.
TEST_F(BatchMode, TheExampleScriptPasses) {
    ProcessResult result = run_batch({"--batch", "examples/greeting.script"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output, "stop: breakpoint $1019\n4 passed, 0 failed\n");
    EXPECT_EQ(result.errors, "");
}

// The summary is the whole output: nothing in this script may stop with a message or print a
// listing.
TEST_F(BatchMode, TheCallExampleScriptPasses) {
    ProcessResult result = run_batch({"--batch", "examples/puthex.script"});
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(result.output, "7 passed, 0 failed\n");
    EXPECT_EQ(result.errors, "");
}

// A build's test of a routine that never returns fails instead of hanging.
TEST_F(BatchMode, LimitOnTheCommandLineBoundsRunsWithoutAMax) {
    const std::string endless = "poke 2000 20 FE\nset s 8000\ncall 2000\nexpect pc 0\n";
    ProcessResult result = run_batch({"--limit", "100000", "--batch", "-"}, endless);
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_EQ(result.output,
              "stop: 100000 instructions at $2000\nFAIL (standard input):4: expected PC=0000, found PC=2000\n"
              "0 passed, 1 failed\n");
    // A count given to run goes before --limit: it stops after 5 instructions, not 100000. This
    // call also covers the --limit=N spelling and the short -b.
    ProcessResult own_max = run_batch({"--limit=100000", "-b", "-"}, "poke 2000 20 FE\nset pc 2000\nrun 5\n");
    EXPECT_EQ(own_max.output, "stop: 5 instructions at $2000\n0 passed, 0 failed\n");
    // A limit that is no number is a usage error with status 2, as opposed to the 1 of a failed
    // expect.
    ProcessResult bad = run_batch({"--limit", "many", "-b", "-"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.errors, "morva: --limit: \"many\" is not a decimal number\n");
}

// Without limit or --limit, a program that never stops still ends, and the
// stop says how to lift the bound.
TEST_F(BatchMode, ARunWithoutALimitStopsAtTheDefaultOne) {
    // The expect after the run still passes and the status is 0: reaching the limit ends the run
    // but not the script, and does not count as a failure.
    ProcessResult result = run_batch({"--batch", "-"}, "poke 1000 20 FE\nset pc 1000\nrun\nexpect pc 1000\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output, "stop: 1000000000 instructions at $1000 (the default limit; limit 0 lifts it)\n"
                             "1 passed, 0 failed\n");
    // The second limit replaces the first, so the run ends after 1000 instructions. The stop line
    // must then leave out the remark about the default.
    ProcessResult set = run_batch({"--batch", "-"}, "poke 1000 20 FE\nset pc 1000\nlimit 2000000000\nlimit 1000\nrun\n");
    EXPECT_EQ(set.output, "stop: 1000 instructions at $1000\n0 passed, 0 failed\n") << "a limit the script sets is its own";
}

// The same byte, $47, under both instruction sets. The data sheet shifts $81 right and keeps bit
// 7, giving $C0, while the 1 shifted out sets C; with N from the result, CC is $08 + $01 = $09.
TEST_F(BatchMode, DatasheetListsAndRunsAsr) {
    const std::string script = "poke 1000 47\nset a 81\nset pc 1000\nstep\n";
    // --datasheet stands after the script's name on purpose: it must hold for the script wherever
    // it is on the command line.
    ProcessResult datasheet = run_batch({"--batch", "-", "--datasheet"}, script);
    EXPECT_EQ(datasheet.status, 0) << datasheet.errors;
    EXPECT_EQ(datasheet.output, "1000:     47             asra                      ~2\n"
                                "A=C0 B=00 DP=00 CC=09 X=0000 Y=0000 U=0000 S=0000 PC=1001 CYCLES=2\n"
                                "0 passed, 0 failed\n");
    // Without the option $47 is no instruction, so it is listed as the character G. The step
    // changes nothing: PC stays at $1000 and no cycle is counted, yet the script goes on and ends
    // with status 0.
    ProcessResult own = run_batch({"--batch", "-"}, script);
    EXPECT_EQ(own.status, 0) << own.errors;
    EXPECT_EQ(own.output, "1000:     47             fcc       /G/             ??\n"
                          "A=81 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=0\n"
                          "0 passed, 0 failed\n");
}

// load, set and break print nothing when they succeed, so the output starts with the stop line.
// The comparison is of the whole text, and one extra line from any command would fail it.
TEST_F(BatchMode, AScriptFromStandardInputPrintsOnlyWhatItsCommandsPrint) {
    ProcessResult result = run_batch({"-b", "-"}, "load examples/greeting.bin 1000\nset pc 1000\nbreak 1019\nrun\n"
                                                  "screen\nregs\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    std::string expected = "stop: breakpoint $1019\n";
    // screen prints 19 rows, and an empty row is a bare newline without padding. Rows count from
    // 0, as they do in the expect screen command, and the greeting is on row 9 with its leading
    // spaces kept.
    for (int row = 0; row < 19; ++row)
        expected += row == 9 ? "                              Hello from the 6809!\n" : "\n";
    expected += "A=00 B=00 DP=00 CC=04 X=1030 Y=0000 U=0000 S=0000 PC=1019 CYCLES=506\n0 passed, 0 failed\n";
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.errors, "");
}

// The three statuses side by side: 0 when all holds, 1 when an expect fails, 2 when a line cannot
// be carried out.
TEST_F(BatchMode, StatusesOfAFailedExpectAndOfABadLine) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* output;
        const char* errors;
    };
    // A failed expect is a result, so it goes to standard output, and the regs after it still
    // runs. A bad line goes to standard error and ends the script there: the second regs prints
    // nothing, and there is no summary.
    const Case cases[] = {
        {"all expects hold", "set a 5\nexpect a 5\n", 0, "1 passed, 0 failed\n", ""},
        {"a failed expect, and the script goes on", "expect a 5\nregs\n", 1,
         "FAIL (standard input):1: expected A=05, found A=00\n"
         "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n"
         "0 passed, 1 failed\n",
         ""},
        {"a bad line stops it", "regs\nbreak nowhere\nregs\n", 2,
         "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0\n",
         "morva: (standard input):2: break: ADDRESS \"nowhere\" is neither a hexadecimal number nor a symbol\n"},
    };
    // Every case has its own process; otherwise the A=05 set by the first would make the second
    // one's expect pass.
    for (const Case& c : cases) {
        ProcessResult result = run_batch({"--batch", "-"}, c.script);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.output, c.output) << c.name;
        EXPECT_EQ(result.errors, c.errors) << c.name;
    }
}

TEST_F(BatchMode, LoadsAndStateFromTheCommandLineComeFirst) {
    // The length 14 has to be given, because a string built from the literal alone would end at
    // its first zero byte. The values run CC, A, B, DP, X, Y, U, S, PC, so bytes 10 and 11 make
    // S=$8000 and bytes 12 and 13 PC=$1000.
    std::string state = write("m.state", std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x00\x10\x00", 14));
    ProcessResult result = run_batch({"examples/greeting.bin@1000", "--state", state, "--batch", "-"},
                                     "regs\nbreak 1019\nrun\n"
                                     "expect screen 9 \"                              Hello from the 6809!\"\n");
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(result.output,
              "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=8000 PC=1000 CYCLES=0\n"
              "stop: breakpoint $1019\n1 passed, 0 failed\n");
}

TEST_F(BatchMode, SymbolsFromTheCommandLineNameStopsAndListings) {
    // Both ways of writing a definition, EQU and the equals sign, are in one file; a line of
    // neither form would add a warning.
    std::string symbols = write("greeting.sym", "start EQU $1000\ndone EQU $1019\nmessage = $101B\n");
    // Symbols stand here where the commands take addresses: in load, set and break. The disasm
    // checks the other direction, from address to name: the branch at $100F has offset 8 from
    // $1011, which is $1019, listed as done.
    std::string script = write("t.script", "load examples/greeting.bin start\nset pc start\nbreak done\nrun\n"
                                           "disasm 100F 1\n");
    ProcessResult result = run_batch({"-y", symbols, "-b", script});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output,
              "stop: breakpoint $1019 (done)\n"
              "100F:     27 08          beq       done            ~3\n0 passed, 0 failed\n");
}

// A build's timeout ends a hanging script with SIGTERM: what the script
// printed before the run that hangs must have reached the pipe already. (A
// script read from standard input would not show it: reading std::cin
// flushes std::cout.)
TEST_F(BatchMode, AScriptKilledInTheMiddleOfARunHasPrintedEveryLineBeforeIt) {
    // The branch to itself at $1000 is stepped once and then run without a limit, so the script
    // stays in run. The last regs is there to show that nothing after it is reached.
    const std::string script =
        write("hang.script", "poke 1000 20 FE\nset pc 1000\nregs\nexpect a 1\nstep\nrun\nregs\n");
    // The text ends with the registers after the step: PC is back at $1000 and the branch has cost
    // 3 cycles. No stop line and no summary follow, since the process is ended during the run.
    const std::string before = "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=0\n"
                               "FAIL " + script + ":4: expected A=01, found A=00\n"
                               "1000:     20 FE          bra       $1000           ~3\n"
                               "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=1000 CYCLES=3\n";
    ProcessResult result = run_morva({"--batch", script}, ProcessInput{project, "", true, 10000}, before);
    // 128 plus the signal's number is how a shell reports a process ended by a signal, here 128 +
    // 15 = 143.
    EXPECT_EQ(result.status, 128 + SIGTERM) << "ended by the SIGTERM, not by the harness's timeout";
    EXPECT_EQ(result.output, before);
}

// Runs the same 40 instructions twice from the same start, once printed by step and once written
// by trace, and compares the two texts.
TEST_F(BatchMode, TraceToAFileEqualsStep) {
    std::string trace = (folder / "trace.txt").string();
    const std::string start = "load examples/greeting.bin 1000\nset pc 1000\n";
    ProcessResult stepped = run_batch({"-b", "-"}, start + "step 40\n");
    ProcessResult traced = run_batch({"-b", "-"}, start + "trace " + trace + " 40\n");
    EXPECT_EQ(traced.status, 0) << traced.errors;
    EXPECT_EQ(traced.output, "0 passed, 0 failed\n");
    std::ifstream file(trace);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Trace leaves only the summary on standard output, so the file followed by that summary must
    // be exactly what step printed.
    EXPECT_EQ(text + traced.output, stepped.output);
    // 40 listed instructions and one line of registers make 41. The count also keeps two equally
    // empty outputs from passing as equal.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 41);
}

// The line that is no definition costs a warning on standard error but not the status. The
// definition above it still counts, or set pc done would fail.
TEST_F(BatchMode, ASymbolLineOfNoFormIsSkippedWithAWarning) {
    std::string symbols = write("bad.sym", "done EQU $1019\nthis is not one\n");
    std::string script = write("t.script", "set pc done\nexpect pc 1019\n");
    ProcessResult result = run_batch({"--symbols", symbols, "--batch", script});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "morva: " + symbols + ":2: not a symbol definition, skipped\n");
}

// Everything here must be refused with status 2 before the script's first command runs. The script
// would print its registers, so the empty output proves that it did not start.
TEST_F(BatchMode, BadScriptAndSymbolFilesAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        std::string errors;
    };
    std::string script = write("t.script", "regs\n");
    // A folder can be opened on some systems and fails only when read, so it has a message of its
    // own, apart from that for a missing file.
    const Case cases[] = {
        {{"--batch", "/nonexistent/t.script"}, "morva: /nonexistent/t.script: cannot open\n"},
        {{"--symbols", "/nonexistent/p.sym", "--batch", script}, "morva: /nonexistent/p.sym: cannot open\n"},
        // Refused before the full screen starts, as for a script.
        {{"--symbols", "/nonexistent/p.sym"}, "morva: /nonexistent/p.sym: cannot open\n"},
        {{"--batch", folder.string()}, "morva: " + folder.string() + ": cannot read\n"},
        {{"--symbols", folder.string(), "--batch", script}, "morva: " + folder.string() + ": cannot read\n"},
        {{"--coverage", "/nonexistent/c.info", "--batch", script}, "morva: /nonexistent/c.info: cannot create\n"},
        {{"--batch", script, "--profile", "/nonexistent/p.out"}, "morva: /nonexistent/p.out: cannot create\n"},
        {{"--coverage", "c.info"}, "morva: --coverage: needs --batch\n"},
        // An output that is the script would replace it when the script ends.
        {{"--batch", script, "--report", "tap", script}, "morva: " + script + ": would overwrite the script " + script + "\n"},
        {{"--profile", script, "--batch", script}, "morva: " + script + ": would overwrite the script " + script + "\n"},
    };
    for (const Case& c : cases) {
        ProcessResult result = run_batch(c.arguments);
        EXPECT_EQ(result.status, 2) << c.errors;
        EXPECT_EQ(result.output, "") << c.errors;
        EXPECT_EQ(result.errors, c.errors);
    }
    // Read back only after all cases, since two of them name the script as an output file as well.
    // Had either opened it for writing, its text would be gone.
    std::ifstream kept(script, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "regs\n") << "the script is kept";
}

}  // namespace

namespace {

// The README quotes these scripts whole, so a change to one of them needs the same change in the
// README.
TEST(BatchModeReadme, ShowsTheExampleScriptsAsTheyStand) {
    std::ifstream readme(project + "/README.md");
    std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    for (const char* name : {"greeting.script", "puthex.script", "puthex_tests.script"}) {
        std::ifstream example(project + "/examples/" + name);
        std::string script((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty; stopping here names it instead of searching
        // the README for an empty block.
        ASSERT_FALSE(script.empty()) << name;
        // The fence must carry no language name, and the script must end with a newline, so that
        // the closing fence starts a line of its own.
        EXPECT_NE(text.find("```\n" + script + "```\n"), std::string::npos) << name;
    }
}

}  // namespace
