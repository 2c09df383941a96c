#pragma once
#include <cstdint>

// How many times an instruction was executed at each address, kept only
// while a script measures coverage: null otherwise. Only a run given
// coverage_stop (session/instruction_counting.h) looks here, so a run
// without coverage never does.
inline uint64_t* coverage_counts = nullptr;
