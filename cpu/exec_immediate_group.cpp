#include "cpu/execute.h"
#include "cpu/group_execution.h"
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// Literal operands after the opcode, and the register instructions with a
// postbyte: the CC operations, transfers, stack operations and CWAI.

namespace {

constexpr AddressFunction IMM8 = immediate_byte_address;
constexpr AddressFunction IMM16 = immediate_word_address;

unsigned postbyte() { return mem_read(static_cast<uint16_t>(machine.pc - 1)); }

void or_condition_codes() { machine.cc = static_cast<uint16_t>(machine.cc | postbyte()); }
void and_condition_codes() { machine.cc = static_cast<uint16_t>(machine.cc & postbyte()); }

void transfer() {
    const unsigned codes = postbyte();
    set_register_by_code(codes & 0x0F, get_register_by_code(codes >> 4));
}

void exchange() {
    const unsigned codes = postbyte();
    const uint16_t second = get_register_by_code(codes & 0x0F);
    set_register_by_code(codes & 0x0F, get_register_by_code(codes >> 4));
    set_register_by_code(codes >> 4, second);
}

// Each byte moved costs one cycle on top of the base five.
template <int use_u_stack>
void push() {
    const int bytes = push_registers<use_u_stack>(postbyte());
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + bytes);
}

template <int use_u_stack>
void pull() {
    const int bytes = pull_registers<use_u_stack>(postbyte());
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + bytes);
}

constexpr OpcodeRow rows[] = {
    // key  mnemonic bytes cycles operation
    {0x1A,   "ORCC",  2, 3, or_condition_codes},
    {0x1C,   "ANDCC", 2, 3, and_condition_codes},
    {0x1E,   "EXG",   2, 8, exchange},
    {0x1F,   "TFR",   2, 6, transfer},
    {0x34,   "PSHS",  2, 5, push<0>},
    {0x35,   "PULS",  2, 5, pull<0>},
    {0x36,   "PSHU",  2, 5, push<1>},
    {0x37,   "PULU",  2, 5, pull<1>},
    {0x3C,   "CWAI",  0, 20, no_operation},
    {0x80,   "SUBA",  2, 2, byte_arithmetic<reg_a, sub8, IMM8>},
    {0x81,   "CMPA",  2, 2, byte_compare<reg_a, sub8, IMM8>},
    {0x82,   "SBCA",  2, 2, byte_arithmetic<reg_a, sbc8, IMM8>},
    {0x83,   "SUBD",  3, 4, word_arithmetic<RegD, sub16, IMM16>},
    {0x84,   "ANDA",  2, 2, byte_arithmetic<reg_a, and8, IMM8>},
    {0x85,   "BITA",  2, 2, byte_compare<reg_a, and8, IMM8>},
    {0x86,   "LDA",   2, 2, load_byte<reg_a, IMM8>},
    {0x88,   "EORA",  2, 2, byte_arithmetic<reg_a, eor8, IMM8>},
    {0x89,   "ADCA",  2, 2, byte_arithmetic<reg_a, adc8, IMM8>},
    {0x8A,   "ORA",   2, 2, byte_arithmetic<reg_a, or8, IMM8>},
    {0x8B,   "ADDA",  2, 2, byte_arithmetic<reg_a, add8, IMM8>},
    {0x8C,   "CMPX",  3, 4, word_compare<RegX, IMM16>},
    {0x8E,   "LDX",   3, 3, load_word<RegX, IMM16>},
    {0xC0,   "SUBB",  2, 2, byte_arithmetic<reg_b, sub8, IMM8>},
    {0xC1,   "CMPB",  2, 2, byte_compare<reg_b, sub8, IMM8>},
    {0xC2,   "SBCB",  2, 2, byte_arithmetic<reg_b, sbc8, IMM8>},
    {0xC3,   "ADDD",  3, 4, word_arithmetic<RegD, add16, IMM16>},
    {0xC4,   "ANDB",  2, 2, byte_arithmetic<reg_b, and8, IMM8>},
    {0xC5,   "BITB",  2, 2, byte_compare<reg_b, and8, IMM8>},
    {0xC6,   "LDB",   2, 2, load_byte<reg_b, IMM8>},
    {0xC8,   "EORB",  2, 2, byte_arithmetic<reg_b, eor8, IMM8>},
    {0xC9,   "ADCB",  2, 2, byte_arithmetic<reg_b, adc8, IMM8>},
    {0xCA,   "ORB",   2, 2, byte_arithmetic<reg_b, or8, IMM8>},
    {0xCB,   "ADDB",  2, 2, byte_arithmetic<reg_b, add8, IMM8>},
    {0xCC,   "LDD",   3, 3, load_word<RegD, IMM16>},
    {0xCE,   "LDU",   3, 3, load_word<RegU, IMM16>},
    {0x1083, "CMPD",  4, 5, word_compare<RegD, IMM16>},
    {0x108C, "CMPY",  4, 5, word_compare<RegY, IMM16>},
    {0x108E, "LDY",   4, 4, load_word<RegY, IMM16>},
    {0x10CE, "LDS",   4, 4, load_word<RegS, IMM16>},
    {0x1183, "CMPU",  4, 5, word_compare<RegU, IMM16>},
    {0x118C, "CMPS",  4, 5, word_compare<RegS, IMM16>},
};

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable immediate_group_table = {InstructionGroup::immediate, rows, executors.anywhere, executors.below_io_page};

int exec_immediate_group() { return execute_if_in_group(InstructionGroup::immediate); }
