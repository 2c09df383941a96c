/*
 * Compiles the specified set's extended table; exec_extended_group itself runs the active set's
 * executors.
 */
#include "cpu/extended_group_rows.h"
#include "cpu/execute.h"
#include "cpu/group_execution.h"

constinit const GroupTable extended_group_table = group_table<extended_rows<InstructionSet::specified>>();

int exec_extended_group() { return execute_if_in_group(InstructionGroup::extended); }
