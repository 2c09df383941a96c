#pragma once
#include <cstdint>
#include <vector>

#include "session/call_return.h"
#include "session/machine_session.h"

// What a batch run stopped on.
struct BatchStop {
    enum Kind { breakpoint, watch, unrecognised, sync, limit, returned, input } kind;
    uint16_t pc;               // pc after the stop: the breakpoint's address; the unrecognised or SYNC instruction's
                               // address; the return's address; after the writing, reading or last instruction for
                               // watch, input and limit
    uint16_t written = 0;      // watch: the watched address that was written (the lowest one if several)
    uint16_t writer = 0;       // watch: address of the instruction that wrote
    uint16_t reader = 0;       // input: address of the instruction that read $FF08
    uint8_t opcode = 0;        // unrecognised: the first byte
    uint8_t after_prefix = 0;  // unrecognised: the byte after a $10 or $11 prefix
    uint64_t executed = 0;     // instructions executed by this run
    uint16_t routine = 0;      // returned: the called routine's address, set by the caller
};

// The stops and keys a script has set (breakpoints at most once per address, watches any number); the machine
// itself is the global `machine`.
using BatchMachine = MachineSession;

// Runs from pc until a breakpoint (before the instruction at it; a run started on one executes it first), a
// watchpoint (after the instruction that wrote into a watched range), an unrecognised opcode, a SYNC with no key
// latched or queued, or max instructions (0: no limit). Totals cycles as Step and Trace do (total_cycles +=
// instruction_cycles after every instruction). Latches the next queued key whenever key_ready is 0 after an
// instruction (the program has read $FF09). With break_on_input, also stops after an instruction that read the
// keyboard status ($FF08) and found no key, with none queued.
// An unrecognised opcode or a SYNC that stops the run is not executed, counted or totalled. When one instruction
// both writes a watched address and leads to a breakpoint, the watch is reported. The stops are in force only
// while the run lasts.
BatchStop batch_run(BatchMachine& m, uint64_t max);
// The same, stopping also when the call returns; its return comes before a breakpoint at the same place.
BatchStop batch_run_to_return(BatchMachine& m, uint64_t max, const CallReturn& call);
// One instruction with the same cycle totalling and key feeding, no stop tests (for step and over). A SYNC goes on at
// once: without a terminal nothing waits.
void batch_step(BatchMachine& m);
// Queues keys; the first is latched at once (key_latch, key_ready 1) when nothing is latched.
void queue_keys(BatchMachine& m, const std::vector<uint8_t>& keys);
