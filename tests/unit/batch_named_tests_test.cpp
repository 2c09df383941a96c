// Named tests, the closing summary line, echo and include: a script as a
// test runner reads it.
#include <sys/stat.h>

#include "batch_fixture.h"

namespace {

using BatchNamedTests = BatchTest;

struct SummaryCase {
    const char* name;
    const char* script;
    // 0 when the checks held, 1 when a check failed, 2 when a bad line stopped the script.
    int status;
    const char* last_line;  // nullptr: no summary
};

// The summary counts checks until a script names a test, and from then on it counts tests. In the
// fourth row four checks run and two fail, yet the line reads 1 passed, 1 failed: "one" held both
// of its checks, and "two" failed as a whole. Checks ahead of the first test form a case of their
// own, so they are not lost from the count.
const SummaryCase summary_cases[] = {
    {"no checks at all", "regs\n", 0, "0 passed, 0 failed"},
    {"checks are counted without tests", "expect a 0\nexpect b 0\n", 0, "2 passed, 0 failed"},
    {"a failed check without tests", "expect a 1\nexpect b 0\n", 1, "1 passed, 1 failed"},
    {"tests are counted when the script names any",
     "test \"one\"\nexpect a 0\nexpect b 0\ntest \"two\"\nexpect a 1\nexpect b 1\n", 1, "1 passed, 1 failed"},
    {"a test without checks passes", "test \"empty\"\n", 0, "1 passed, 0 failed"},
    {"checks before the first test are one more case", "expect a 1\ntest \"one\"\nexpect a 0\n", 1,
     "1 passed, 1 failed"},
    {"a test's checks reach to the end", "test \"one\"\nexpect a 0\nregs\nexpect a 1\n", 1, "0 passed, 1 failed"},
    {"quiet keeps the summary", "quiet\ntest \"one\"\nexpect a 0\n", 0, "1 passed, 0 failed"},
    {"a script error ends at once", "test \"one\"\nexpect a 0\nbreak nowhere\nexpect a 0\n", 2, nullptr},
};

TEST_F(BatchNamedTests, TheScriptEndsWithItsSummary) {
    for (const SummaryCase& c : summary_cases) {
        // The rows share one fixture object, so registers set by one script would still be there
        // for the next.
        reset();
        ScriptOutcome outcome = run_to_end(c.script);
        EXPECT_EQ(outcome.status, c.status) << c.name << "\n" << outcome.err;
        // The search starts one character before the closing newline and so finds the newline that
        // ends the line above. With a single line there is none, and npos + 1 wraps to 0, which
        // takes the whole output. The closing newline stays in the result, so the expected text
        // has one added.
        const std::string last =
            outcome.out.empty() ? "" : outcome.out.substr(outcome.out.rfind('\n', outcome.out.size() - 2) + 1);
        // A script that broke off has no summary at all, so the whole output is searched and not
        // just its last line.
        if (c.last_line)
            EXPECT_EQ(last, std::string(c.last_line) + "\n") << c.name << "\n" << outcome.out;
        else
            EXPECT_EQ(outcome.out.find("passed"), std::string::npos) << c.name << "\n" << outcome.out;
    }
}

TEST_F(BatchNamedTests, EchoPrintsALine) {
    // The script sees the two characters \e, which echo turns into the single byte 1B. Plain run
    // is used because run_to_end would add the summary line to the output.
    ScriptOutcome outcome = run("echo \"setting up\"\necho \"\\e[1m\"\necho plain\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "setting up\n\x1B[1m\nplain\n");
}

// The included lines run in place, each FAIL line naming the file and line
// it came from; the includer's own lines go on with their own numbers.
TEST_F(BatchNamedTests, IncludeRunsAnotherScriptInPlace) {
    // more.script is named without lib/, so it is found only if a relative name is taken from the
    // folder of the script that includes it.
    write("lib/setup.script", "set a 12\ninclude more.script\nexpect a 12\n");
    write("lib/more.script", "\nset b 34\nexpect b 35\n");
    const std::string main = write("main.script", "include lib/setup.script\nexpect b 34\nexpect a 13\n");
    ScriptOutcome outcome = run_file_to_end(main);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "FAIL " + path("lib/more.script") +
                               ":3: expected B=35, found B=34\n"
                               "FAIL " +
                               main +
                               ":3: expected A=13, found A=12\n"
                               "2 passed, 2 failed\n");
}

struct IncludeErrorCase {
    const char* name;
    const char* included;  // written as inc.script beside main.script
    const char* main;
    const char* error;  // after "morva: ", with FOLDER for the scratch folder
};

const IncludeErrorCase include_error_cases[] = {
    {"a bad line inside names its own file and line", "regs\nbreak nowhere\n", "include inc.script\n",
     "FOLDER/inc.script:2: break: ADDRESS \"nowhere\" is neither a hexadecimal number nor a symbol"},
    {"an include of itself", "", "regs\ninclude main.script\n",
     "FOLDER/main.script:2: include: FOLDER/main.script: is being run already, so it would include itself"},
    {"an include of itself through another", "include main.script\n", "include inc.script\n",
     "FOLDER/inc.script:1: include: FOLDER/main.script: is being run already, so it would include itself"},
    {"a missing file", "", "include none.script\n", "FOLDER/main.script:1: include: FOLDER/none.script: cannot open"},
    {"a folder", "", "include .\n", "FOLDER/main.script:1: include: FOLDER/.: not a regular file"},
    {"without a file", "", "include\n", "FOLDER/main.script:1: include: missing FILE"},
};

TEST_F(BatchNamedTests, IncludeErrorsNameWhereTheyHappened) {
    for (const IncludeErrorCase& c : include_error_cases) {
        reset();
        // Written for each row, even where main.script does not use it, so that no text from an
        // earlier row is left in the shared folder.
        write("inc.script", c.included);
        const std::string main = write("main.script", c.main);
        ScriptOutcome outcome = run_file_to_end(main);
        std::string error = std::string("morva: ") + c.error + "\n";
        // Goes on until no FOLDER is left, as the rows about a script including itself hold it
        // twice. The folder's own path must not contain that word, or the loop would not end.
        for (std::size_t at; (at = error.find("FOLDER")) != std::string::npos;) error.replace(at, 6, folder.string());
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.err, error) << c.name;
    }
}

// The same script included twice, one after the other, is no include of itself.
TEST_F(BatchNamedTests, AScriptMayBeIncludedAgainAfterItEnded) {
    write("setup.script", "set a 5\n");
    // Setting A back to 0 in between makes the second include visible: if it were skipped, A would
    // still be 0 at the check.
    const std::string main = write("main.script", "include setup.script\nset a 0\ninclude setup.script\nexpect a 5\n");
    ScriptOutcome outcome = run_file_to_end(main);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "1 passed, 0 failed\n");
}

TEST_F(BatchNamedTests, AnIncludeOfAFifoIsRefusedAtOnce) {
    // Opening a fifo to read blocks until a writer comes, and none does here, so an include that
    // opened the file before looking at its type would hang the test.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ScriptOutcome outcome = run("include " + path("fifo") + "\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "morva: test.bat:1: include: " + path("fifo") + ": not a regular file\n");
}

}  // namespace
