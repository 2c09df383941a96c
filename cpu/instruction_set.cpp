/*
 * Holds the session's rule set, which starts as this system's own.
 */
#include "cpu/instruction_set.h"

InstructionSet instruction_set = InstructionSet::specified;
