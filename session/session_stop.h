#pragma once
#include <cstdint>

// What a run of the session loop stopped on.
struct SessionStop {
    enum Kind { breakpoint, watch, unrecognised, sync, limit, escape } kind;
    uint16_t pc;            // pc after the stop: the breakpoint's address; the unrecognised or SYNC instruction's
                            // address; after the writing instruction for watch and escape
    uint16_t written = 0;   // watch: the watched address that was written (the lowest one if several)
    uint16_t writer = 0;    // watch: address of the instruction that wrote
    uint8_t opcode = 0;     // unrecognised: the first byte
    uint64_t executed = 0;  // instructions executed by this run
};
