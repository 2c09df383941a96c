/*
 * Compiles the specified set's indexed table; exec_indexed_group itself runs the active set's
 * executors.
 */
#include "cpu/indexed_group_rows.h"
#include "cpu/execute.h"
#include "cpu/group_execution.h"

constinit const GroupTable indexed_group_table = group_table<indexed_rows<InstructionSet::specified>>();

int exec_indexed_group() { return execute_if_in_group(InstructionGroup::indexed); }
