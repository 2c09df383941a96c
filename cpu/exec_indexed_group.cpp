#include "cpu/execute.h"
#include "cpu/group_execution.h"
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// The indexed addressing mode: the postbyte and its offset bytes give the
// operand address. Cycle counts are the base ones; the form adds its own.

namespace {

constexpr AddressFunction EA = indexed_operand_address;

// LEAX, LEAY, LEAS and LEAU change no flag.
template <class R>
void load_effective_address() {
    R::set(indexed_address());
}

constexpr OpcodeRow rows[] = {
    // key  mnemonic bytes cycles operation
    {0x30,   "LEAX", 2, 4, load_effective_address<RegX>},
    {0x31,   "LEAY", 2, 4, load_effective_address<RegY>},
    {0x32,   "LEAS", 2, 4, load_effective_address<RegS>},
    {0x33,   "LEAU", 2, 4, load_effective_address<RegU>},
    {0x60,   "NEG",  2, 6, modify_memory<neg8, EA>},
    {0x63,   "COM",  2, 6, modify_memory<com8, EA>},
    {0x64,   "LSR",  2, 6, modify_memory<lsr8, EA>},
    {0x66,   "ROR",  2, 6, modify_memory<ror8, EA>},
    {0x68,   "ASL",  2, 6, modify_memory<asl8, EA>},
    {0x69,   "ROL",  2, 6, modify_memory<rol8, EA>},
    {0x6A,   "DEC",  2, 6, modify_memory<dec8, EA>},
    {0x6C,   "INC",  2, 6, modify_memory<inc8, EA>},
    {0x6D,   "TST",  2, 6, test_memory<EA>},
    {0x6E,   "JMP",  2, 3, jump<EA>},
    {0x6F,   "CLR",  2, 6, clear_memory<EA>},
    {0xA0,   "SUBA", 2, 4, byte_arithmetic<reg_a, sub8, EA>},
    {0xA1,   "CMPA", 2, 4, byte_compare<reg_a, sub8, EA>},
    {0xA2,   "SBCA", 2, 4, byte_arithmetic<reg_a, sbc8, EA>},
    {0xA3,   "SUBD", 2, 6, word_arithmetic<RegD, sub16, EA>},
    {0xA4,   "ANDA", 2, 4, byte_arithmetic<reg_a, and8, EA>},
    {0xA5,   "BITA", 2, 4, byte_compare<reg_a, and8, EA>},
    {0xA6,   "LDA",  2, 4, load_byte<reg_a, EA>},
    {0xA7,   "STA",  2, 4, store_byte<reg_a, EA>},
    {0xA8,   "EORA", 2, 4, byte_arithmetic<reg_a, eor8, EA>},
    {0xA9,   "ADCA", 2, 4, byte_arithmetic<reg_a, adc8, EA>},
    {0xAA,   "ORA",  2, 4, byte_arithmetic<reg_a, or8, EA>},
    {0xAB,   "ADDA", 2, 4, byte_arithmetic<reg_a, add8, EA>},
    {0xAC,   "CMPX", 2, 6, word_compare<RegX, EA>},
    {0xAD,   "JSR",  2, 7, jump_to_subroutine<EA>},
    {0xAE,   "LDX",  2, 5, load_word<RegX, EA>},
    {0xAF,   "STX",  2, 5, store_word<RegX, EA>},
    {0xE0,   "SUBB", 2, 4, byte_arithmetic<reg_b, sub8, EA>},
    {0xE1,   "CMPB", 2, 4, byte_compare<reg_b, sub8, EA>},
    {0xE2,   "SBCB", 2, 4, byte_arithmetic<reg_b, sbc8, EA>},
    {0xE3,   "ADDD", 2, 6, word_arithmetic<RegD, add16, EA>},
    {0xE4,   "ANDB", 2, 4, byte_arithmetic<reg_b, and8, EA>},
    {0xE5,   "BITB", 2, 4, byte_compare<reg_b, and8, EA>},
    {0xE6,   "LDB",  2, 4, load_byte<reg_b, EA>},
    {0xE7,   "STB",  2, 4, store_byte<reg_b, EA>},
    {0xE8,   "EORB", 2, 4, byte_arithmetic<reg_b, eor8, EA>},
    {0xE9,   "ADCB", 2, 4, byte_arithmetic<reg_b, adc8, EA>},
    {0xEA,   "ORB",  2, 4, byte_arithmetic<reg_b, or8, EA>},
    {0xEB,   "ADDB", 2, 4, byte_arithmetic<reg_b, add8, EA>},
    {0xEC,   "LDD",  2, 5, load_word<RegD, EA>},
    {0xED,   "STD",  2, 5, store_word<RegD, EA>},
    {0xEE,   "LDU",  2, 5, load_word<RegU, EA>},
    {0xEF,   "STU",  2, 5, store_word<RegU, EA>},
    {0x10A3, "CMPD", 3, 7, word_compare<RegD, EA>},
    {0x10AC, "CMPY", 3, 7, word_compare<RegY, EA>},
    {0x10AE, "LDY",  3, 6, load_word<RegY, EA>},
    {0x10AF, "STY",  3, 6, store_word<RegY, EA>},
    {0x10EE, "LDS",  3, 6, load_word<RegS, EA>},
    {0x10EF, "STS",  3, 6, store_word<RegS, EA>},
    {0x11A3, "CMPU", 3, 7, word_compare<RegU, EA>},
    {0x11AC, "CMPS", 3, 7, word_compare<RegS, EA>},
};

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable indexed_group_table = {InstructionGroup::indexed, rows, executors.anywhere, executors.below_io_page};

int exec_indexed_group() { return execute_if_in_group(InstructionGroup::indexed); }
