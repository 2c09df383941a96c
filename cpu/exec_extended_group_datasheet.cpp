#include "cpu/extended_group_rows.h"

// The group under the data sheet's rules, with its ASR rows.

namespace {

constexpr auto datasheet_rows = joined(extended_rows<InstructionSet::datasheet>, extended_asr_rows);

}  // namespace

constinit const GroupTable datasheet_extended_group_table = group_table<datasheet_rows>();
