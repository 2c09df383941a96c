#pragma once
#include <cstdint>

#include "exec/breakpoints.h"

enum class RunStop { escape, breakpoint };

// The instruction loop of Run mode, without any window: executes from pc
// until an Esc typed on the keyboard has been latched into key_latch, or a
// Ctrl-C typed (reported as escape, the latch left alone), or
// until pc, after an instruction, is an address of the map (reported as a
// breakpoint even when an Esc came in the same step). Typed keys are
// handed to the simulated keyboard one per poll, in typed order; an
// unrecognised opcode is tried again until one of them stops the run. The
// display area is expected to be deferred; it is flushed on a short timer and
// before a SYNC waits. The caller flushes it at the end.
RunStop run_until_stopped(const BreakpointMap& breakpoints);

// One instruction as Step and Trace execute it: a SYNC waits for a key on the
// terminal and leaves it there for the mode to read. Returns
// execute_instruction's outcome.
int execute_screen_instruction();

// A key typed for the simulated machine: received by the ACIA on a board
// that has one, else latched on the simulated keyboard (key_latch, key_ready).
void hand_key_to_machine(uint16_t key);
