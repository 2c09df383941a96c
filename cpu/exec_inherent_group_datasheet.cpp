#include "cpu/inherent_group_rows.h"

// The group under the data sheet's rules, with its ASR rows.

namespace {

constexpr auto datasheet_rows = joined(inherent_rows<InstructionSet::datasheet>, inherent_asr_rows);

}  // namespace

constinit const GroupTable datasheet_inherent_group_table = group_table<datasheet_rows>();
