#include "cpu/extended_group_rows.h"

// The group under the data sheet's rules, with its ASR row.
constinit const GroupTable datasheet_extended_group_table = group_table<extended_rows<InstructionSet::datasheet>>();
