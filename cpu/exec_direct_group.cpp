/*
 * Compiles the specified set's direct-page table; exec_direct_group itself runs the active set's
 * executors.
 */
#include "cpu/direct_group_rows.h"
#include "cpu/execute.h"
#include "cpu/group_execution.h"

constinit const GroupTable direct_group_table = group_table<direct_rows<InstructionSet::specified>>();

int exec_direct_group() { return execute_if_in_group(InstructionGroup::direct); }
