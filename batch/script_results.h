#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A place in a script: the file as the script names it and the line.
struct ScriptPlace {
    std::string file;
    int line = 0;
};

// A check that failed, with the two texts of its FAIL line.
struct CheckFailure {
    ScriptPlace place;
    std::string expected;
    std::string found;
};

// A line that could not be carried out, which ended the script.
struct ScriptFailure {
    ScriptPlace place;
    std::string message;
};

// One case of a report: a named test, or the checks outside every named test.
struct TestCase {
    std::string name;
    bool named = false;
    ScriptPlace place;  // the test line; line 0 for the checks outside the tests
    int checks = 0;
    std::vector<CheckFailure> failures;
    std::optional<ScriptFailure> error;
    uint64_t cycles = 0;  // the simulated cycles that its runs took
    double seconds = 0;   // the time it took here
    bool passed() const { return failures.empty() && !error; }
};

struct Summary {
    int passed = 0;
    int failed = 0;
};

// What a script's checks found, test by test. The checks before the first
// named test belong to an unnamed case, which a script without named tests
// holds whole.
class ScriptResults {
public:
    // Names the unnamed case and starts its timing.
    void start(const std::string& script_name);

    void begin_test(const std::string& name, const ScriptPlace& place);
    void record_check(const std::optional<CheckFailure>& failure);
    void record_error(const ScriptFailure& error);
    void add_cycles(uint64_t cycles) { cases_.back().cycles += cycles; }
    // Ends the timing of the last case.
    void finish();

    const std::string& script_name() const { return cases_.front().name; }
    int failed_checks() const { return failed_checks_; }
    // The named tests, and the unnamed case when it holds a check or the
    // error; the unnamed case alone when no test is named.
    std::vector<const TestCase*> reported() const;
    // Tests when the script names any, otherwise checks.
    Summary summary() const;

private:
    using Clock = std::chrono::steady_clock;
    void end_timing();

    std::vector<TestCase> cases_{1};
    Clock::time_point started_ = Clock::now();
    int failed_checks_ = 0;
};
