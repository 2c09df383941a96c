/*
 * Renders the results as one TAP text: version and plan, a test line with a YAML block for each
 * reported case, and a closing bail-out line when a case holds an error. tap_report() opens and
 * closes each block, and the helpers append to the same string in between, so their indentation
 * must match its own.
 */
#include "batch/tap_report.h"

#include "batch/report_text.h"

namespace {

// A # would start a directive (SKIP, TODO) in the description.
std::string description(const std::string& name) {
    std::string result;
    for (char ch : printable_text(name)) {
        // The backslash is escaped too, so that one in a name is not read as the start of an
        // escape: a#b becomes a\#b.
        if (ch == '#' || ch == '\\') result += '\\';
        result += ch;
    }
    return result;
}

void add_failures(std::string& text, const TestCase& test) {
    // Needs at least one failure, which the caller has tested. The message quotes the first; the
    // list below holds them all.
    const CheckFailure& first = test.failures.front();
    text += "  message: " + yaml_quoted("expected " + first.expected + ", found " + first.found) + "\n";
    text += "  severity: fail\n  failures:\n";
    for (const CheckFailure& failure : test.failures) {
        text += "    - file: " + yaml_quoted(failure.place.file) + "\n";
        text += "      line: " + std::to_string(failure.place.line) + "\n";
        text += "      expected: " + yaml_quoted(failure.expected) + "\n";
        text += "      found: " + yaml_quoted(failure.found) + "\n";
    }
}

void add_error(std::string& text, const ScriptFailure& error) {
    text += "  message: " + yaml_quoted(error.message) + "\n  severity: error\n";
    text += "  at:\n    file: " + yaml_quoted(error.place.file) + "\n";
    text += "    line: " + std::to_string(error.place.line) + "\n";
}

}  // namespace

std::string tap_report(const ScriptResults& results) {
    const std::vector<const TestCase*> cases = results.reported();
    std::string text = "TAP version 13\n1.." + std::to_string(cases.size()) + "\n";
    const ScriptFailure* stopped = nullptr;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const TestCase& test = *cases[k];
        // Test numbers run from 1 to match the plan line.
        text += (test.passed() ? "ok " : "not ok ") + std::to_string(k + 1) + " - " + description(test.name) + "\n";
        text += "  ---\n";
        // The error takes precedence: failed checks of the same case are then not listed.
        if (test.error) {
            add_error(text, *test.error);
            // This points into the caller's results, not into the local list, so it is still valid
            // after the loop.
            stopped = &*test.error;
        } else if (!test.failures.empty()) {
            add_failures(text, test);
        }
        text += "  cycles: " + std::to_string(test.cycles) + "\n  ...\n";
    }
    if (stopped) text += "Bail out! " + printable_text(place_text(stopped->place) + ": " + stopped->message) + "\n";
    return text;
}
