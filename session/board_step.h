#pragma once
#include "session/board.h"

// One instruction on a board as Step executes it, and the boundary after it:
// the interrupt the lines and masks allow is taken there, so that the next
// instruction listed is the handler's first. While the processor waits, no
// instruction runs: the wait passes to the timer's tick when a timer is
// there. instruction_cycles holds everything the step spent, the timer has
// seen it; returns execute_instruction's outcome (1 while waiting).
int step_board_instruction(Board& board);
