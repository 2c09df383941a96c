#include "cpu/inherent_group_rows.h"

// The group under the data sheet's rules, with its ASR rows.
constinit const GroupTable datasheet_inherent_group_table = group_table<inherent_rows<InstructionSet::datasheet>>();
