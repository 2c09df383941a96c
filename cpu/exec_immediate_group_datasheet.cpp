#include "cpu/immediate_group_rows.h"

// The group under the data sheet's rules.
constinit const GroupTable datasheet_immediate_group_table = group_table<immediate_rows<InstructionSet::datasheet>>();
