#pragma once
#include "cpu/opcode_table.h"

// Executes the instruction at pc if its opcode key belongs to the group;
// returns 1 if it did, 0 (with nothing changed) otherwise.
int execute_if_in_group(InstructionGroup group);
