#include "cpu/indexed_group_rows.h"

// The group under the data sheet's rules, with its ASR rows.

namespace {

constexpr auto datasheet_rows = joined(indexed_rows<InstructionSet::datasheet>, indexed_asr_rows);

}  // namespace

constinit const GroupTable datasheet_indexed_group_table = group_table<datasheet_rows>();
