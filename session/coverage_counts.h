#pragma once
#include <cstdint>

// How many times an instruction was executed at each address, kept only
// while a script measures coverage: null otherwise. The loops that count
// are chosen at compile time, so a run without coverage never looks here.
inline uint64_t* coverage_counts = nullptr;
