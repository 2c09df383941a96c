#pragma once
#include <cstdint>
#include <vector>

#include "session/call_return.h"
#include "session/machine_session.h"
#include "session/session_stop.h"

// What a batch run stopped on: never escape, since nothing types Esc in a script.
using BatchStop = SessionStop;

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
// One instruction with the same cycle totalling, key feeding and counting for coverage and profile, no stop tests
// (for step and over). A SYNC goes on at once: without a terminal nothing waits.
void batch_step(BatchMachine& m);
// Queues keys; the first is latched at once (key_latch, key_ready 1) when nothing is latched.
void queue_keys(BatchMachine& m, const std::vector<uint8_t>& keys);
