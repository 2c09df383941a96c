#include "cpu/direct_group_rows.h"

// The group under the data sheet's rules, with its ASR rows.

namespace {

constexpr auto datasheet_rows = joined(direct_rows<InstructionSet::datasheet>, direct_asr_rows);

}  // namespace

constinit const GroupTable datasheet_direct_group_table = group_table<datasheet_rows>();
