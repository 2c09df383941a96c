/*
 * Collects a script's checks, errors, cycles and times in a list of cases whose first element is
 * the unnamed one. The last element is the case now running, and everything recorded goes there. A
 * new test closes the timing of the case before it, and finish() closes the last one before the
 * reports read the list.
 */
#include "batch/script_results.h"

namespace {

TestCase new_case(const std::string& name, bool named, const ScriptPlace& place) {
    TestCase test;
    test.name = name;
    test.named = named;
    test.place = place;
    return test;
}

}  // namespace

void ScriptResults::start(const std::string& script_name) {
    cases_.assign(1, new_case(script_name, false, {script_name, 0}));
    failed_checks_ = 0;
    started_ = Clock::now();
}

void ScriptResults::end_timing() {
    const Clock::time_point now = Clock::now();
    cases_.back().seconds += std::chrono::duration<double>(now - started_).count();
    // Restarting from the same reading of the clock leaves no gap and counts no span twice.
    started_ = now;
}

void ScriptResults::begin_test(const std::string& name, const ScriptPlace& place) {
    end_timing();
    cases_.push_back(new_case(name, true, place));
}

void ScriptResults::record_check(const std::optional<CheckFailure>& failure) {
    ++cases_.back().checks;
    if (!failure) return;
    cases_.back().failures.push_back(*failure);
    ++failed_checks_;
}

void ScriptResults::record_error(const ScriptFailure& error) { cases_.back().error = error; }

void ScriptResults::finish() { end_timing(); }

// The pointers lead into cases_, so a later start() or begin_test() can leave them dangling.
std::vector<const TestCase*> ScriptResults::reported() const {
    std::vector<const TestCase*> cases;
    const TestCase& outside = cases_.front();
    // Cycles or time alone do not bring the unnamed case in beside named tests.
    if (cases_.size() == 1 || outside.checks > 0 || outside.error) cases.push_back(&outside);
    for (std::size_t k = 1; k < cases_.size(); ++k) cases.push_back(&cases_[k]);
    return cases;
}

Summary ScriptResults::summary() const {
    Summary summary;
    // Five checks with two failures give failed 2 and passed 3.
    if (cases_.size() == 1) {
        summary.failed = failed_checks_;
        summary.passed = cases_.front().checks - failed_checks_;
        return summary;
    }
    for (const TestCase* test : reported()) ++(test->passed() ? summary.passed : summary.failed);
    return summary;
}
