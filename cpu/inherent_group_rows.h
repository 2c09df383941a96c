#pragma once
#include "cpu/execute.h"
#include "cpu/operation_rows.h"

// Instructions without operand bytes: accumulator operations, SEX, ABX, MUL,
// the returns and the software interrupts.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

// There are no interrupts to wait for: SYNC only says that the 6809 waits,
// and the loop that runs it decides what waiting means.
void synchronise() { sync_waiting = true; }

// The data sheet's SEX leaves V as it was.
template <InstructionSet set>
void sign_extend() {
    machine.a = machine.b & 0x80 ? 0xFF : 0x00;
    if constexpr (set == InstructionSet::datasheet)
        machine.cc = static_cast<uint16_t>((machine.cc & ~unsigned(CC_N | CC_Z)) | nz16(get_d()));
    else
        alu16(tst16, get_d(), 0);
}

// The data sheet's DAA: A after the addition of two packed decimal bytes
// becomes their decimal sum. C stays set or takes the correction's carry;
// V, which the data sheet leaves undefined, is left as it was.
void decimal_adjust() {
    const unsigned a = machine.a, cc = machine.cc;
    const unsigned high = a >> 4, low = a & 0x0F;
    unsigned correction = 0;
    if ((cc & CC_H) || low > 9) correction |= 0x06;
    if ((cc & CC_C) || high > 9 || (high > 8 && low > 9)) correction |= 0x60;
    const unsigned sum = a + correction;
    machine.a = sum & 0xFF;
    machine.cc = static_cast<uint16_t>((cc & ~unsigned(CC_N | CC_Z)) | nz8(sum & 0xFF) | (sum >> 8));
}

void return_from_subroutine() { machine.pc = pull_word_s(); }

void add_b_to_x() { machine.x = static_cast<uint16_t>(machine.x + machine.b); }

template <InstructionSet set>
void multiply() {
    set_d(alu8<set>(mul8, machine.a, machine.b));
}

// The stacked CC tells whether the whole state was stacked. The counts are
// fixed, whatever the pull sequence would add per byte.
void return_from_interrupt() {
    const bool entire = mem_read(machine.s) & CC_E;
    pull_registers<false>(entire ? 0xFF : 0x81);
    machine.instruction_cycles = entire ? 15 : 6;
}

// Here E (and for SWI, I and F) are set before stacking, so the stacked CC
// carries them; the data sheet stacks with E set and masks the interrupts
// after, so the stacked CC carries I and F as they were.
template <uint16_t vector, unsigned mask_bits, InstructionSet set>
void software_interrupt() {
    if constexpr (set == InstructionSet::datasheet) {
        machine.cc = static_cast<uint16_t>(machine.cc | CC_E);
        push_registers<false>(0xFF);
        machine.cc = static_cast<uint16_t>(machine.cc | mask_bits);
    } else {
        machine.cc = static_cast<uint16_t>(machine.cc | CC_E | mask_bits);
        push_registers<false>(0xFF);
    }
    machine.pc = mem_read_word(vector);
}

using enum OperandForm;

// The rows that only this group has, then the operation table's rows on A
// and on B; the operations whose rules differ take the set.
template <InstructionSet set>
constexpr auto inherent_rows = joined(joined(in_group<InstructionGroup::inherent>({
    // key  mnemonic form length cycles text operation
    {0x12,   "nop",  none, 1, 2,  "~2",     no_operation},
    {0x13,   "sync", none, 1, 4,  "~4+",    synchronise},
    {0x19,   "daa",  none, 1, 2,  "~2",     set == InstructionSet::datasheet ? decimal_adjust : no_operation},
    {0x1D,   "sex",  none, 1, 2,  "~2",     sign_extend<set>},
    {0x39,   "rts",  none, 1, 5,  "~5",     return_from_subroutine},
    {0x3A,   "abx",  none, 1, 3,  "~3",     add_b_to_x},
    {0x3B,   "rti",  none, 1, 6,  "~6/~15", return_from_interrupt},
    {0x3D,   "mul",  none, 1, 11, "~11",    multiply<set>},
    {0x3F,   "swi",  none, 1, 19, "~19",    software_interrupt<0xFFFA, CC_I | CC_F, set>},
    {0x103F, "swi2", none, 2, 20, "~20",    software_interrupt<0xFFF4, 0, set>},
    {0x113F, "swi3", none, 2, 20, "~20",    software_interrupt<0xFFF2, 0, set>},
}), operation_rows_in<AddressMode::accumulator_a, set>()), operation_rows_in<AddressMode::accumulator_b, set>());

}  // namespace
