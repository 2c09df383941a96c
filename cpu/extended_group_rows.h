#pragma once
#include "cpu/operation_rows.h"

// The extended addressing mode: the operand address is the word after the
// opcode.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

template <InstructionSet set>
inline constexpr auto extended_rows = operation_rows_in<AddressMode::extended, set>();
