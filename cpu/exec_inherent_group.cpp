/*
 * Compiles the specified set's inherent table and holds the wait flag shared with the run loop.
 */
#include "cpu/inherent_group_rows.h"
#include "cpu/execute.h"
#include "cpu/group_execution.h"

bool sync_waiting = false;

constinit const GroupTable inherent_group_table = group_table<inherent_rows<InstructionSet::specified>>();

int exec_inherent_group() { return execute_if_in_group(InstructionGroup::inherent); }
