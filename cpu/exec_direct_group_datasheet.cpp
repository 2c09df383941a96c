#include "cpu/direct_group_rows.h"

// The group under the data sheet's rules, with its ASR row.
constinit const GroupTable datasheet_direct_group_table = group_table<direct_rows<InstructionSet::datasheet>>();
