#include "cpu/indexed_group_rows.h"

// The group under the data sheet's rules, with its ASR row.
constinit const GroupTable datasheet_indexed_group_table = group_table<indexed_rows<InstructionSet::datasheet>>();
