/*
 * Renders a script's results as one JUnit XML string, built from the inside out. junit_report
 * first makes the element of each reported case while adding up the totals, because the enclosing
 * tags carry those totals as attributes and come earlier in the text. Text from the results passes
 * through xml_text before it enters the markup.
 */
#include "batch/junit_report.h"

#include <cstdio>

#include "batch/report_text.h"

namespace {

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

// The leading space lets calls be chained straight after a tag name. The value is escaped but the
// name is not, so the name must already be valid XML.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + xml_text(value) + "\"";
}

// Needs at least one failure, which case_element checks. The message shows the first one, the body
// has a line for each.
std::string failure_element(const TestCase& test) {
    const CheckFailure& first = test.failures.front();
    std::string body;
    for (const CheckFailure& failure : test.failures)
        body +=
            xml_text(place_text(failure.place) + ": expected " + failure.expected + ", found " + failure.found) + "\n";
    return "      <failure" + attribute("message", "expected " + first.expected + ", found " + first.found) +
           attribute("type", "expect") + ">" + body + "</failure>\n";
}

std::string error_element(const ScriptFailure& error) {
    return "      <error" + attribute("message", error.message) + attribute("type", "script error") + ">" +
           xml_text(place_text(error.place) + ": " + error.message) + "</error>\n";
}

std::string case_element(const TestCase& test, const std::string& script) {
    std::string text = "    <testcase" + attribute("name", test.name) + attribute("classname", script) +
                       attribute("file", test.place.file);
    if (test.place.line) text += attribute("line", std::to_string(test.place.line));
    text += attribute("time", seconds_text(test.seconds)) + ">\n";
    text += "      <properties>\n        <property name=\"cycles\"" + attribute("value", std::to_string(test.cycles)) +
            "/>\n      </properties>\n";
    if (!test.failures.empty()) text += failure_element(test);
    if (test.error) text += error_element(*test.error);
    return text + "    </testcase>\n";
}

}  // namespace

std::string junit_report(const ScriptResults& results) {
    const std::vector<const TestCase*> cases = results.reported();
    int failures = 0;
    int errors = 0;
    double seconds = 0;
    std::string body;
    for (const TestCase* test : cases) {
        // A case with both failed checks and an error counts as an error alone, so no case is
        // counted twice, though its element holds both.
        failures += !test->failures.empty() && !test->error;
        errors += test->error.has_value();
        seconds += test->seconds;
        body += case_element(*test, results.script_name());
    }
    // Used for both enclosing tags, whose totals agree because there is a single suite.
    const std::string counts = attribute("tests", std::to_string(cases.size())) +
                               attribute("failures", std::to_string(failures)) +
                               attribute("errors", std::to_string(errors));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" + attribute("name", "morva") + counts +
           attribute("time", seconds_text(seconds)) + ">\n  <testsuite" + attribute("name", results.script_name()) +
           counts + attribute("skipped", "0") + attribute("time", seconds_text(seconds)) + ">\n" + body +
           "  </testsuite>\n</testsuites>\n";
}
