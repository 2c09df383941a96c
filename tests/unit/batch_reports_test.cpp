// The TAP and JUnit reports a script writes when it ends.
#include <iterator>
#include <regex>

#include "batch/script_reports.h"
#include "batch_fixture.h"

namespace {

using BatchReports = BatchTest;

// A file that cannot be opened reads as an empty string, so a report that was not written shows up
// as a failed comparison and not as a crash.
std::string file_text(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The times a report gives depend on the machine.
std::string without_times(const std::string& text) {
    // Only digits and dots between the quotes match, so time="0.002" becomes time="T", while a
    // malformed time stays as it is and fails the comparison.
    return std::regex_replace(text, std::regex("time=\"[0-9.]+\""), "time=\"T\"");
}

// 1000 lda #5; rts: 7 cycles a call.
const char* const two_tests =
    "poke 1000 86 05 39\nset s 8000\nquiet\n"
    "test \"loads five\"\ncall 1000\nexpect a 5\n"
    "test \"a # in the name, a \\x07 & <x>\"\ncall 1000\ncall 1000\nexpect a 6\nexpect output \"\\x82\"\n"
    "test \"no checks\"\n";

// The second test calls the routine twice, hence 2 x 7 = 14 cycles, and its two failed checks make
// one "not ok" whose message is the first of them. In the name, # gets a backslash because it
// would otherwise start a TAP directive, and the backslash of \x07 is doubled.
TEST_F(BatchReports, TapListsEachTestWithItsFailuresAndCycles) {
    // The writers run only when the script is finished, so this needs run_to_end; plain run would
    // leave no file.
    ScriptOutcome outcome = run_to_end(two_tests, {report_writer(ReportFormat::tap, path("r.tap"))});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(file_text(path("r.tap")),
              "TAP version 13\n"
              "1..3\n"
              "ok 1 - loads five\n"
              "  ---\n"
              "  cycles: 7\n"
              "  ...\n"
              "not ok 2 - a \\# in the name, a \\\\x07 & <x>\n"
              "  ---\n"
              "  message: \"expected A=06, found A=05\"\n"
              "  severity: fail\n"
              "  failures:\n"
              "    - file: \"test.bat\"\n"
              "      line: 10\n"
              "      expected: \"A=06\"\n"
              "      found: \"A=05\"\n"
              "    - file: \"test.bat\"\n"
              "      line: 11\n"
              "      expected: \"output \\\"\\\\x82\\\"\"\n"
              "      found: \"\\\"\\\"\"\n"
              "  cycles: 14\n"
              "  ...\n"
              "ok 3 - no checks\n"
              "  ---\n"
              "  cycles: 0\n"
              "  ...\n");
}

// The same script as for TAP, with the escapes that XML needs: &, < and > become entities, #
// stays, and byte 07, which XML 1.0 does not allow, is written as the text \x07. A testcase has
// the line of its test command (4, 7 and 12), while the failure text has the lines of the checks
// (10 and 11). Both failed checks share one failure element, and its message attribute holds the
// first.
TEST_F(BatchReports, JUnitHasACasePerTestWithItsFailuresAndCycles) {
    ScriptOutcome outcome = run_to_end(two_tests, {report_writer(ReportFormat::junit, path("r.xml"))});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(without_times(file_text(path("r.xml"))),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<testsuites name=\"morva\" tests=\"3\" failures=\"1\" errors=\"0\" time=\"T\">\n"
              "  <testsuite name=\"test.bat\" tests=\"3\" failures=\"1\" errors=\"0\" skipped=\"0\" time=\"T\">\n"
              "    <testcase name=\"loads five\" classname=\"test.bat\" file=\"test.bat\" line=\"4\" time=\"T\">\n"
              "      <properties>\n"
              "        <property name=\"cycles\" value=\"7\"/>\n"
              "      </properties>\n"
              "    </testcase>\n"
              "    <testcase name=\"a # in the name, a \\x07 &amp; &lt;x&gt;\" classname=\"test.bat\" file=\"test.bat\" "
              "line=\"7\" time=\"T\">\n"
              "      <properties>\n"
              "        <property name=\"cycles\" value=\"14\"/>\n"
              "      </properties>\n"
              "      <failure message=\"expected A=06, found A=05\" type=\"expect\">"
              "test.bat:10: expected A=06, found A=05\n"
              "test.bat:11: expected output &quot;\\x82&quot;, found &quot;&quot;\n"
              "</failure>\n"
              "    </testcase>\n"
              "    <testcase name=\"no checks\" classname=\"test.bat\" file=\"test.bat\" line=\"12\" time=\"T\">\n"
              "      <properties>\n"
              "        <property name=\"cycles\" value=\"0\"/>\n"
              "      </properties>\n"
              "    </testcase>\n"
              "  </testsuite>\n"
              "</testsuites>\n");
}

// A script that a bad line stopped must not read as one that passed: the
// case it stopped in has the error, and TAP bails out.
TEST_F(BatchReports, AScriptErrorIsInBothReports) {
    const std::string script = "expect a 0\ntest \"stops\"\nexpect a 0\nbreak nowhere\ntest \"never run\"\n";
    // Both writers hang on one run, which shows that a status of 2 keeps neither from writing.
    ScriptOutcome outcome = run_to_end(script, {report_writer(ReportFormat::tap, path("r.tap")),
                                                report_writer(ReportFormat::junit, path("r.xml"))});
    EXPECT_EQ(outcome.status, 2);
    // This is the quoted form, where each quote inside the message has a backslash. The "Bail
    // out!" line is not a quoted string and has the quotes bare.
    const std::string message = "break: ADDRESS \\\"nowhere\\\" is neither a hexadecimal number nor a symbol";
    EXPECT_EQ(file_text(path("r.tap")),
              "TAP version 13\n"
              "1..2\n"
              "ok 1 - test.bat\n"
              "  ---\n"
              "  cycles: 0\n"
              "  ...\n"
              "not ok 2 - stops\n"
              "  ---\n"
              "  message: \"" + message + "\"\n"
              "  severity: error\n"
              "  at:\n"
              "    file: \"test.bat\"\n"
              "    line: 4\n"
              "  cycles: 0\n"
              "  ...\n"
              "Bail out! test.bat:4: break: ADDRESS \"nowhere\" is neither a hexadecimal number nor a symbol\n");
    const std::string junit = file_text(path("r.xml"));
    // A script error counts under errors and not under failures, so the two numbers must not be
    // swapped or added up.
    EXPECT_NE(junit.find("tests=\"2\" failures=\"0\" errors=\"1\""), std::string::npos) << junit;
    EXPECT_NE(junit.find("<error message=\"break: ADDRESS &quot;nowhere&quot; is neither a hexadecimal number nor a "
                         "symbol\" type=\"script error\">test.bat:4: break: "),
              std::string::npos)
        << junit;
}

// Without named tests the script is one case, holding every check.
TEST_F(BatchReports, AScriptWithoutTestsIsOneCase) {
    // The summary and the report count differently here: the printed line counts two checks, while
    // the report has one case, which fails because one of its checks did.
    ScriptOutcome outcome = run_to_end("expect a 0\nexpect b 1\n", {report_writer(ReportFormat::tap, path("r.tap"))});
    EXPECT_EQ(outcome.out, "FAIL test.bat:2: expected B=01, found B=00\n1 passed, 1 failed\n");
    const std::string tap = file_text(path("r.tap"));
    // Compares the text up to the newline that ends the "not ok" line and leaves out the details
    // below it. If there is no such line, both searches give npos, npos + 1 is 0, and the empty
    // string fails the comparison.
    EXPECT_EQ(tap.substr(0, tap.find('\n', tap.find("not ok")) + 1), "TAP version 13\n1..1\nnot ok 1 - test.bat\n");
}

TEST_F(BatchReports, AReportThatCannotBeWrittenIsAnError) {
    // The file's folder is missing, so it cannot be created. The check passed and its summary is
    // still printed; only the failed report raises the status from 0 to 2.
    ScriptOutcome outcome = run_to_end("expect a 0\n", {report_writer(ReportFormat::junit, "/nonexistent/r.xml")});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "1 passed, 0 failed\n");
    EXPECT_EQ(outcome.err, "morva: /nonexistent/r.xml: cannot create\n");
}

}  // namespace
