#pragma once
#include "cpu/interrupts.h"
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// Literal operands after the opcode, and the register instructions with a
// postbyte: the CC operations, transfers, stack operations and CWAI.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

constexpr AddressFunction IMM8 = immediate_byte_address;
constexpr AddressFunction IMM16 = immediate_word_address;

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

// The rows of both sets; the operations whose rules differ take the set.
template <InstructionSet set>
constexpr auto immediate_rows = in_group<InstructionGroup::immediate>({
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
    {0x80,   "suba",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, sub8, IMM8, set>},
    {0x81,   "cmpa",  immediate_8,     2, 2,  "~2",  byte_compare<reg_a, sub8, IMM8, set>},
    {0x82,   "sbca",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, sbc8, IMM8, set>},
    {0x83,   "subd",  immediate_16,    3, 4,  "~4",  word_arithmetic<RegD, sub16, IMM16, set>},
    {0x84,   "anda",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, and8, IMM8>},
    {0x85,   "bita",  immediate_8,     2, 2,  "~2",  byte_compare<reg_a, and8, IMM8>},
    {0x86,   "lda",   immediate_8,     2, 2,  "~2",  load_byte<reg_a, IMM8>},
    {0x88,   "eora",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, eor8, IMM8>},
    {0x89,   "adca",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, adc8, IMM8>},
    {0x8A,   "ora",   immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, or8, IMM8>},
    {0x8B,   "adda",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_a, add8, IMM8>},
    {0x8C,   "cmpx",  immediate_16,    3, 4,  "~4",  word_compare<RegX, IMM16, set>},
    {0x8E,   "ldx",   immediate_16,    3, 3,  "~3",  load_word<RegX, IMM16>},
    {0xC0,   "subb",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, sub8, IMM8, set>},
    {0xC1,   "cmpb",  immediate_8,     2, 2,  "~2",  byte_compare<reg_b, sub8, IMM8, set>},
    {0xC2,   "sbcb",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, sbc8, IMM8, set>},
    {0xC3,   "addd",  immediate_16,    3, 4,  "~4",  word_arithmetic<RegD, add16, IMM16, set>},
    {0xC4,   "andb",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, and8, IMM8>},
    {0xC5,   "bitb",  immediate_8,     2, 2,  "~2",  byte_compare<reg_b, and8, IMM8>},
    {0xC6,   "ldb",   immediate_8,     2, 2,  "~2",  load_byte<reg_b, IMM8>},
    {0xC8,   "eorb",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, eor8, IMM8>},
    {0xC9,   "adcb",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, adc8, IMM8>},
    {0xCA,   "orb",   immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, or8, IMM8>},
    {0xCB,   "addb",  immediate_8,     2, 2,  "~2",  byte_arithmetic<reg_b, add8, IMM8>},
    {0xCC,   "ldd",   immediate_16,    3, 3,  "~3",  load_word<RegD, IMM16>},
    {0xCE,   "ldu",   immediate_16,    3, 3,  "~3",  load_word<RegU, IMM16>},
    {0x1083, "cmpd",  immediate_16,    4, 5,  "~5",  word_compare<RegD, IMM16, set>},
    {0x108C, "cmpy",  immediate_16,    4, 5,  "~5",  word_compare<RegY, IMM16, set>},
    {0x108E, "ldy",   immediate_16,    4, 4,  "~4",  load_word<RegY, IMM16>},
    {0x10CE, "lds",   immediate_16,    4, 4,  "~4",  load_word<RegS, IMM16>},
    {0x1183, "cmpu",  immediate_16,    4, 5,  "~5",  word_compare<RegU, IMM16, set>},
    {0x118C, "cmps",  immediate_16,    4, 5,  "~5",  word_compare<RegS, IMM16, set>},
});

}  // namespace
