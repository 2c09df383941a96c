#include "cpu/branch_group_rows.h"
#include "cpu/execute.h"
#include "cpu/group_execution.h"

constinit const GroupTable branch_group_table = group_table<branch_rows>();

// Only $10 forms a branch key; a $11 prefix is never one.
int exec_branch_group() {
    if (mem_read(machine.pc) == 0x11) return 0;
    return execute_if_in_group(InstructionGroup::branch);
}
