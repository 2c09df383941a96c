#include "cpu/execute.h"
#include "cpu/group_execution.h"
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// The extended addressing mode: the operand address is the word after the
// opcode.

namespace {

constexpr AddressFunction EA = extended_operand_address;

constexpr OpcodeRow rows[] = {
    // key  mnemonic bytes cycles operation
    {0x70,   "NEG",  3, 7, modify_memory<neg8, EA>},
    {0x73,   "COM",  3, 7, modify_memory<com8, EA>},
    {0x74,   "LSR",  3, 7, modify_memory<lsr8, EA>},
    {0x76,   "ROR",  3, 7, modify_memory<ror8, EA>},
    {0x78,   "ASL",  3, 7, modify_memory<asl8, EA>},
    {0x79,   "ROL",  3, 7, modify_memory<rol8, EA>},
    {0x7A,   "DEC",  3, 7, modify_memory<dec8, EA>},
    {0x7C,   "INC",  3, 7, modify_memory<inc8, EA>},
    {0x7D,   "TST",  3, 7, test_memory<EA>},
    {0x7E,   "JMP",  3, 4, jump<EA>},
    {0x7F,   "CLR",  3, 7, clear_memory<EA>},
    {0xB0,   "SUBA", 3, 5, byte_arithmetic<reg_a, sub8, EA>},
    {0xB1,   "CMPA", 3, 5, byte_compare<reg_a, sub8, EA>},
    {0xB2,   "SBCA", 3, 5, byte_arithmetic<reg_a, sbc8, EA>},
    {0xB3,   "SUBD", 3, 7, word_arithmetic<RegD, sub16, EA>},
    {0xB4,   "ANDA", 3, 5, byte_arithmetic<reg_a, and8, EA>},
    {0xB5,   "BITA", 3, 5, byte_compare<reg_a, and8, EA>},
    {0xB6,   "LDA",  3, 5, load_byte<reg_a, EA>},
    {0xB7,   "STA",  3, 5, store_byte<reg_a, EA>},
    {0xB8,   "EORA", 3, 5, byte_arithmetic<reg_a, eor8, EA>},
    {0xB9,   "ADCA", 3, 5, byte_arithmetic<reg_a, adc8, EA>},
    {0xBA,   "ORA",  3, 5, byte_arithmetic<reg_a, or8, EA>},
    {0xBB,   "ADDA", 3, 5, byte_arithmetic<reg_a, add8, EA>},
    {0xBC,   "CMPX", 3, 7, word_compare<RegX, EA>},
    {0xBD,   "JSR",  3, 8, jump_to_subroutine<EA>},
    {0xBE,   "LDX",  3, 6, load_word<RegX, EA>},
    {0xBF,   "STX",  3, 6, store_word<RegX, EA>},
    {0xF0,   "SUBB", 3, 5, byte_arithmetic<reg_b, sub8, EA>},
    {0xF1,   "CMPB", 3, 5, byte_compare<reg_b, sub8, EA>},
    {0xF2,   "SBCB", 3, 5, byte_arithmetic<reg_b, sbc8, EA>},
    {0xF3,   "ADDD", 3, 7, word_arithmetic<RegD, add16, EA>},
    {0xF4,   "ANDB", 3, 5, byte_arithmetic<reg_b, and8, EA>},
    {0xF5,   "BITB", 3, 5, byte_compare<reg_b, and8, EA>},
    {0xF6,   "LDB",  3, 5, load_byte<reg_b, EA>},
    {0xF7,   "STB",  3, 5, store_byte<reg_b, EA>},
    {0xF8,   "EORB", 3, 5, byte_arithmetic<reg_b, eor8, EA>},
    {0xF9,   "ADCB", 3, 5, byte_arithmetic<reg_b, adc8, EA>},
    {0xFA,   "ORB",  3, 5, byte_arithmetic<reg_b, or8, EA>},
    {0xFB,   "ADDB", 3, 5, byte_arithmetic<reg_b, add8, EA>},
    {0xFC,   "LDD",  3, 6, load_word<RegD, EA>},
    {0xFD,   "STD",  3, 6, store_word<RegD, EA>},
    {0xFE,   "LDU",  3, 6, load_word<RegU, EA>},
    {0xFF,   "STU",  3, 6, store_word<RegU, EA>},
    {0x10B3, "CMPD", 4, 8, word_compare<RegD, EA>},
    {0x10BC, "CMPY", 4, 8, word_compare<RegY, EA>},
    {0x10BE, "LDY",  4, 7, load_word<RegY, EA>},
    {0x10BF, "STY",  4, 7, store_word<RegY, EA>},
    {0x10FE, "LDS",  4, 7, load_word<RegS, EA>},
    {0x10FF, "STS",  4, 7, store_word<RegS, EA>},
    {0x11B3, "CMPU", 4, 8, word_compare<RegU, EA>},
    {0x11BC, "CMPS", 4, 8, word_compare<RegS, EA>},
};

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable extended_group_table = {InstructionGroup::extended, rows, executors.anywhere, executors.below_io_page};

int exec_extended_group() { return execute_if_in_group(InstructionGroup::extended); }
