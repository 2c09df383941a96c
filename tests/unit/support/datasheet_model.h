#pragma once
#include <cstdint>
#include <vector>

// A second, independent 6809 of the published data sheet, small on purpose:
// it knows only the instructions that the random programs of the
// differential test are made of (every one whose rule differs between the
// instruction sets, ASR in each form, and the loads, additions and CC
// operations that feed them) and the indexed forms n,R (5-bit) and n,PCR
// (16-bit). It reads the vectors from its own memory.
struct ModelMachine {
    uint8_t cc = 0, a = 0, b = 0, dp = 0;
    uint16_t x = 0, y = 0, u = 0, s = 0, pc = 0;
    int cycles = 0;  // of the last instruction
    std::vector<uint8_t> memory = std::vector<uint8_t>(65536, 0);
};

// Executes the instruction at pc; false (the model unchanged) for one it
// does not know.
bool model_step(ModelMachine& m);
