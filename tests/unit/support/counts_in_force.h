#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/profile_counter.h"

// Coverage and a profile counted while the object lives, each when asked
// for, as a script's coverage and profile lines count them.
class CountsInForce {
public:
    CountsInForce(bool coverage, bool profile);
    ~CountsInForce();
    CountsInForce(const CountsInForce&) = delete;
    CountsInForce& operator=(const CountsInForce&) = delete;

    // Every count so far, a line each: coverage by address, then the
    // profile's total, functions, calls and costs by function and address,
    // with every call still under way closed (so once, at the end).
    std::string text();

private:
    std::vector<uint64_t> coverage_;
    std::unique_ptr<ProfileCounter> profile_;
};
