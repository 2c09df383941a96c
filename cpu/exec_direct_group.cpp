#include "cpu/execute.h"
#include "cpu/group_execution.h"
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// The direct-page addressing mode: the operand address is DP * 256 + the byte
// after the opcode.

namespace {

constexpr AddressFunction EA = direct_operand_address;

constexpr OpcodeRow rows[] = {
    // key  mnemonic bytes cycles operation
    {0x00,   "NEG",  2, 6, modify_memory<neg8, EA>},
    {0x03,   "COM",  2, 6, modify_memory<com8, EA>},
    {0x04,   "LSR",  2, 6, modify_memory<lsr8, EA>},
    {0x06,   "ROR",  2, 6, modify_memory<ror8, EA>},
    {0x08,   "ASL",  2, 6, modify_memory<asl8, EA>},
    {0x09,   "ROL",  2, 6, modify_memory<rol8, EA>},
    {0x0A,   "DEC",  2, 6, modify_memory<dec8, EA>},
    {0x0C,   "INC",  2, 6, modify_memory<inc8, EA>},
    {0x0D,   "TST",  2, 6, test_memory<EA>},
    {0x0E,   "JMP",  2, 3, jump<EA>},
    {0x0F,   "CLR",  2, 6, clear_memory<EA>},
    {0x90,   "SUBA", 2, 4, byte_arithmetic<reg_a, sub8, EA>},
    {0x91,   "CMPA", 2, 4, byte_compare<reg_a, sub8, EA>},
    {0x92,   "SBCA", 2, 4, byte_arithmetic<reg_a, sbc8, EA>},
    {0x93,   "SUBD", 2, 6, word_arithmetic<RegD, sub16, EA>},
    {0x94,   "ANDA", 2, 4, byte_arithmetic<reg_a, and8, EA>},
    {0x95,   "BITA", 2, 4, byte_compare<reg_a, and8, EA>},
    {0x96,   "LDA",  2, 4, load_byte<reg_a, EA>},
    {0x97,   "STA",  2, 4, store_byte<reg_a, EA>},
    {0x98,   "EORA", 2, 4, byte_arithmetic<reg_a, eor8, EA>},
    {0x99,   "ADCA", 2, 4, byte_arithmetic<reg_a, adc8, EA>},
    {0x9A,   "ORA",  2, 4, byte_arithmetic<reg_a, or8, EA>},
    {0x9B,   "ADDA", 2, 4, byte_arithmetic<reg_a, add8, EA>},
    {0x9C,   "CMPX", 2, 6, word_compare<RegX, EA>},
    {0x9D,   "JSR",  2, 7, jump_to_subroutine<EA>},
    {0x9E,   "LDX",  2, 5, load_word<RegX, EA>},
    {0x9F,   "STX",  2, 5, store_word<RegX, EA>},
    {0xD0,   "SUBB", 2, 4, byte_arithmetic<reg_b, sub8, EA>},
    {0xD1,   "CMPB", 2, 4, byte_compare<reg_b, sub8, EA>},
    {0xD2,   "SBCB", 2, 4, byte_arithmetic<reg_b, sbc8, EA>},
    {0xD3,   "ADDD", 2, 6, word_arithmetic<RegD, add16, EA>},
    {0xD4,   "ANDB", 2, 4, byte_arithmetic<reg_b, and8, EA>},
    {0xD5,   "BITB", 2, 4, byte_compare<reg_b, and8, EA>},
    {0xD6,   "LDB",  2, 4, load_byte<reg_b, EA>},
    {0xD7,   "STB",  2, 4, store_byte<reg_b, EA>},
    {0xD8,   "EORB", 2, 4, byte_arithmetic<reg_b, eor8, EA>},
    {0xD9,   "ADCB", 2, 4, byte_arithmetic<reg_b, adc8, EA>},
    {0xDA,   "ORB",  2, 4, byte_arithmetic<reg_b, or8, EA>},
    {0xDB,   "ADDB", 2, 4, byte_arithmetic<reg_b, add8, EA>},
    {0xDC,   "LDD",  2, 5, load_word<RegD, EA>},
    {0xDD,   "STD",  2, 5, store_word<RegD, EA>},
    {0xDE,   "LDU",  2, 5, load_word<RegU, EA>},
    {0xDF,   "STU",  2, 5, store_word<RegU, EA>},
    {0x1093, "CMPD", 3, 7, word_compare<RegD, EA>},
    {0x109C, "CMPY", 3, 7, word_compare<RegY, EA>},
    {0x109E, "LDY",  3, 6, load_word<RegY, EA>},
    {0x109F, "STY",  3, 6, store_word<RegY, EA>},
    {0x10DE, "LDS",  3, 6, load_word<RegS, EA>},
    {0x10DF, "STS",  3, 6, store_word<RegS, EA>},
    {0x1193, "CMPU", 3, 7, word_compare<RegU, EA>},
    {0x119C, "CMPS", 3, 7, word_compare<RegS, EA>},
};

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable direct_group_table = {InstructionGroup::direct, rows, executors.anywhere, executors.below_io_page};

int exec_direct_group() { return execute_if_in_group(InstructionGroup::direct); }
