/*
 * Compiles the specified set's immediate table; exec_immediate_group itself runs the active set's
 * executors.
 */
#include "cpu/immediate_group_rows.h"
#include "cpu/execute.h"
#include "cpu/group_execution.h"

constinit const GroupTable immediate_group_table = group_table<immediate_rows<InstructionSet::specified>>();

int exec_immediate_group() { return execute_if_in_group(InstructionGroup::immediate); }
