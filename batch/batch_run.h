#pragma once
#include <cstdint>
#include <vector>

#include "session/machine_session.h"

// What a batch run stopped on.
struct BatchStop {
    enum Kind { breakpoint, watch, unrecognised, sync, limit } kind;
    uint16_t pc;            // pc after the stop: the breakpoint's address; the unrecognised or SYNC instruction's
                            // address; after the writing instruction for watch
    uint16_t written = 0;   // watch: the watched address that was written (the lowest one if several)
    uint16_t writer = 0;    // watch: address of the instruction that wrote
    uint8_t opcode = 0;     // unrecognised: the first byte
    uint64_t executed = 0;  // instructions executed by this run
};

// The stops and keys a script has set (breakpoints at most once per address, watches any number); the machine
// itself is the global `machine`.
using BatchMachine = MachineSession;

// Runs from pc until a breakpoint (before the instruction at it; a run started on one executes it first), a
// watchpoint (after the instruction that wrote into a watched range), an unrecognised opcode, a SYNC with no key
// latched or queued, or max instructions (0: no limit). Totals cycles as Step and Trace do (total_cycles +=
// instruction_cycles after every instruction). Latches the next queued key whenever key_ready is 0 after an
// instruction (the program has read $FF09).
// An unrecognised opcode or a SYNC that stops the run is not executed, counted or totalled. When one instruction
// both writes a watched address and leads to a breakpoint, the watch is reported. The stops are in force only
// while the run lasts.
BatchStop batch_run(BatchMachine& m, uint64_t max);
// One instruction with the same cycle totalling and key feeding, no stop tests (for step and over). A SYNC goes on at
// once: without a terminal nothing waits.
void batch_step(BatchMachine& m);
// Queues keys; the first is latched at once (key_latch, key_ready 1) when nothing is latched.
void queue_keys(BatchMachine& m, const std::vector<uint8_t>& keys);
