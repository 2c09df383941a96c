#pragma once
#include "cpu/interrupts.h"
#include "cpu/operation_rows.h"

// Literal operands after the opcode, and the register instructions with a
// postbyte: the CC operations, transfers, stack operations and CWAI.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

unsigned postbyte() { return mem_read(static_cast<uint16_t>(machine.pc - 1)); }

void or_condition_codes() { machine.cc = static_cast<uint16_t>(machine.cc | postbyte()); }
void and_condition_codes() { machine.cc = static_cast<uint16_t>(machine.cc & postbyte()); }

// The two sets read a register for a transfer differently; the writes are
// the same.
template <InstructionSet set>
uint16_t transfer_source(unsigned code) {
    if constexpr (set == InstructionSet::datasheet) return get_register_by_code_widened(code);
    return get_register_by_code(code);
}

template <InstructionSet set>
void transfer() {
    const unsigned codes = postbyte();
    set_register_by_code(codes & 0x0F, transfer_source<set>(codes >> 4));
}

// The data sheet's EXG reads CC and DP for a 16-bit register as $FF above
// the byte, where TFR repeats the byte in both halves.
template <InstructionSet set>
uint16_t exchange_source(unsigned code) {
    if (set == InstructionSet::datasheet && (code == 10 || code == 11))
        return static_cast<uint16_t>(0xFF00 | get_register_by_code(code));
    return transfer_source<set>(code);
}

template <InstructionSet set>
void exchange() {
    const unsigned codes = postbyte();
    const uint16_t second = exchange_source<set>(codes & 0x0F);
    set_register_by_code(codes & 0x0F, exchange_source<set>(codes >> 4));
    set_register_by_code(codes >> 4, second);
}

// Each byte moved costs one cycle on top of the base five.
template <bool use_u_stack>
void push() {
    const int bytes = push_registers<use_u_stack>(postbyte());
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + bytes);
}

template <bool use_u_stack>
void pull() {
    const int bytes = pull_registers<use_u_stack>(postbyte());
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + bytes);
}

// Where nothing can interrupt it, CWAI never ends: pc goes back over its two
// bytes, so that it runs again. On a machine with interrupt lines it stacks
// the state and the processor waits.
void wait_for_interrupt() {
    if (interrupt_state.wired) [[unlikely]] {
        enter_cwai_wait(static_cast<uint8_t>(postbyte()));
        return;
    }
    machine.pc = static_cast<uint16_t>(machine.pc - 2);
}

using enum OperandForm;

// The register instructions with a postbyte, which only this mode has,
// then the operation table's rows in this mode.
template <InstructionSet set>
constexpr auto immediate_rows = joined(in_group<InstructionGroup::immediate>({
    // key  mnemonic form length cycles text operation
    {0x1A,   "orcc",  immediate_8,     2, 3,  "~3",  or_condition_codes},
    {0x1C,   "andcc", immediate_8,     2, 3,  "~3",  and_condition_codes},
    {0x1E,   "exg",   register_pair,   2, 8,  "~8",  exchange<set>},
    {0x1F,   "tfr",   register_pair,   2, 6,  "~6",  transfer<set>},
    {0x34,   "pshs",  register_list_s, 2, 5,  "~5+", push<false>},
    {0x35,   "puls",  register_list_s, 2, 5,  "~5+", pull<false>},
    {0x36,   "pshu",  register_list_u, 2, 5,  "~5+", push<true>},
    {0x37,   "pulu",  register_list_u, 2, 5,  "~5+", pull<true>},
    {0x3C,   "cwai",  immediate_8,     2, 20, "~20", wait_for_interrupt},
}), operation_rows_in<AddressMode::immediate, set>());

}  // namespace
