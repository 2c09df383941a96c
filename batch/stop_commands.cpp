#include <algorithm>
#include <cstdio>

#include "batch/batch_commands.h"

namespace {

std::string hex(uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address);
    return text;
}

}  // namespace

// Setting a breakpoint twice keeps one.
void break_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "ADDRESS");
    arguments.at_most(1);
    std::vector<uint16_t>& breakpoints = session.machine.breakpoints;
    if (std::find(breakpoints.begin(), breakpoints.end(), address) == breakpoints.end())
        breakpoints.push_back(address);
}

void unbreak_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "ADDRESS");
    arguments.at_most(1);
    std::vector<uint16_t>& breakpoints = session.machine.breakpoints;
    auto found = std::find(breakpoints.begin(), breakpoints.end(), address);
    if (found == breakpoints.end()) arguments.fail("no breakpoint at " + hex(address));
    breakpoints.erase(found);
}

void watch_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t start = arguments.address(0, "START");
    uint16_t end = arguments.has(1) ? arguments.address(1, "END") : start;
    arguments.at_most(2);
    if (end < start) arguments.fail("END " + hex(end) + " is below START " + hex(start));
    session.machine.watches.emplace_back(start, end);
}

// Removes every watch that starts at the address.
void unwatch_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t start = arguments.address(0, "START");
    arguments.at_most(1);
    auto& watches = session.machine.watches;
    if (std::erase_if(watches, [start](const auto& range) { return range.first == start; }) == 0)
        arguments.fail("no watch starts at " + hex(start));
}
