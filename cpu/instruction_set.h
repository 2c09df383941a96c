#pragma once
#include <cstdint>

// The rules the simulated 6809 follows: this system's own, or the published
// MC6809 data sheet's (ASR, and the data sheet's H, V and C, LEA, SWI, SEX,
// DAA and mixed-size transfers). Chosen once for a session, before anything
// runs; the executors, the listings and the row lookups follow it.
enum class InstructionSet : uint8_t { specified, datasheet };

extern InstructionSet instruction_set;
