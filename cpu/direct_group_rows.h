/*
 * Describes each direct-page instruction as a constant row whose operation is assembled from
 * templates: a general action such as load, store or modify, the register or arithmetic function
 * it works with, and the address function. Passing the instruction set to direct_rows yields one
 * table per set. The set reaches only neg, lsr, asl, dec, inc, the subtractions, the compares and
 * addd; the other operations are the same instantiation in both tables. The ASR row is kept apart
 * so that it can be joined to the data sheet's table alone, and a table without it leaves key 0x07
 * to the executor for unrecognised keys.
 */
#pragma once
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// The direct-page addressing mode: the operand address is DP * 256 + the byte
// after the opcode.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

// Being a compile-time constant, this can serve as a template argument, so each operation below is
// compiled with its address calculation built in. With DP at 0x20, the bytes 0x96 0x45 load A from
// 0x2045; jmp and jsr take the computed address itself as their destination. A key above 0xFF
// carries its prefix in the high byte, and its row must count that prefix in the length and the
// cycles: cmpx at 0x9C has 2 bytes and 6 cycles, cmpy at 0x109C has 3 and 7. The text column
// repeats the cycle count, so the two must be changed together.
constexpr AddressFunction direct_ea = direct_operand_address;

using enum OperandForm;

// The rows of both sets; the operations whose rules differ take the set.
template <InstructionSet set>
constexpr auto direct_rows = in_group<InstructionGroup::direct>({
    // key  mnemonic form length cycles text operation
    {0x00,   "neg",  direct, 2, 6, "~6", modify_memory<neg8, direct_ea, set>},
    {0x03,   "com",  direct, 2, 6, "~6", modify_memory<com8, direct_ea>},
    {0x04,   "lsr",  direct, 2, 6, "~6", modify_memory<lsr8, direct_ea, set>},
    {0x06,   "ror",  direct, 2, 6, "~6", modify_memory<ror8, direct_ea>},
    {0x08,   "asl",  direct, 2, 6, "~6", modify_memory<asl8, direct_ea, set>},
    {0x09,   "rol",  direct, 2, 6, "~6", modify_memory<rol8, direct_ea>},
    {0x0A,   "dec",  direct, 2, 6, "~6", modify_memory<dec8, direct_ea, set>},
    {0x0C,   "inc",  direct, 2, 6, "~6", modify_memory<inc8, direct_ea, set>},
    {0x0D,   "tst",  direct, 2, 6, "~6", test_memory<direct_ea>},
    {0x0E,   "jmp",  direct, 2, 3, "~3", jump<direct_ea>},
    {0x0F,   "clr",  direct, 2, 6, "~6", clear_memory<direct_ea>},
    {0x90,   "suba", direct, 2, 4, "~4", byte_arithmetic<reg_a, sub8, direct_ea, set>},
    {0x91,   "cmpa", direct, 2, 4, "~4", byte_compare<reg_a, sub8, direct_ea, set>},
    {0x92,   "sbca", direct, 2, 4, "~4", byte_arithmetic<reg_a, sbc8, direct_ea, set>},
    {0x93,   "subd", direct, 2, 6, "~6", word_arithmetic<RegD, sub16, direct_ea, set>},
    {0x94,   "anda", direct, 2, 4, "~4", byte_arithmetic<reg_a, and8, direct_ea>},
    {0x95,   "bita", direct, 2, 4, "~4", byte_compare<reg_a, and8, direct_ea>},
    {0x96,   "lda",  direct, 2, 4, "~4", load_byte<reg_a, direct_ea>},
    {0x97,   "sta",  direct, 2, 4, "~4", store_byte<reg_a, direct_ea>},
    {0x98,   "eora", direct, 2, 4, "~4", byte_arithmetic<reg_a, eor8, direct_ea>},
    {0x99,   "adca", direct, 2, 4, "~4", byte_arithmetic<reg_a, adc8, direct_ea>},
    {0x9A,   "ora",  direct, 2, 4, "~4", byte_arithmetic<reg_a, or8, direct_ea>},
    {0x9B,   "adda", direct, 2, 4, "~4", byte_arithmetic<reg_a, add8, direct_ea>},
    {0x9C,   "cmpx", direct, 2, 6, "~6", word_compare<RegX, direct_ea, set>},
    {0x9D,   "jsr",  direct, 2, 7, "~7", jump_to_subroutine<direct_ea>},
    {0x9E,   "ldx",  direct, 2, 5, "~5", load_word<RegX, direct_ea>},
    {0x9F,   "stx",  direct, 2, 5, "~5", store_word<RegX, direct_ea>},
    {0xD0,   "subb", direct, 2, 4, "~4", byte_arithmetic<reg_b, sub8, direct_ea, set>},
    {0xD1,   "cmpb", direct, 2, 4, "~4", byte_compare<reg_b, sub8, direct_ea, set>},
    {0xD2,   "sbcb", direct, 2, 4, "~4", byte_arithmetic<reg_b, sbc8, direct_ea, set>},
    {0xD3,   "addd", direct, 2, 6, "~6", word_arithmetic<RegD, add16, direct_ea, set>},
    {0xD4,   "andb", direct, 2, 4, "~4", byte_arithmetic<reg_b, and8, direct_ea>},
    {0xD5,   "bitb", direct, 2, 4, "~4", byte_compare<reg_b, and8, direct_ea>},
    {0xD6,   "ldb",  direct, 2, 4, "~4", load_byte<reg_b, direct_ea>},
    {0xD7,   "stb",  direct, 2, 4, "~4", store_byte<reg_b, direct_ea>},
    {0xD8,   "eorb", direct, 2, 4, "~4", byte_arithmetic<reg_b, eor8, direct_ea>},
    {0xD9,   "adcb", direct, 2, 4, "~4", byte_arithmetic<reg_b, adc8, direct_ea>},
    {0xDA,   "orb",  direct, 2, 4, "~4", byte_arithmetic<reg_b, or8, direct_ea>},
    {0xDB,   "addb", direct, 2, 4, "~4", byte_arithmetic<reg_b, add8, direct_ea>},
    {0xDC,   "ldd",  direct, 2, 5, "~5", load_word<RegD, direct_ea>},
    {0xDD,   "std",  direct, 2, 5, "~5", store_word<RegD, direct_ea>},
    {0xDE,   "ldu",  direct, 2, 5, "~5", load_word<RegU, direct_ea>},
    {0xDF,   "stu",  direct, 2, 5, "~5", store_word<RegU, direct_ea>},
    {0x1093, "cmpd", direct, 3, 7, "~7", word_compare<RegD, direct_ea, set>},
    {0x109C, "cmpy", direct, 3, 7, "~7", word_compare<RegY, direct_ea, set>},
    {0x109E, "ldy",  direct, 3, 6, "~6", load_word<RegY, direct_ea>},
    {0x109F, "sty",  direct, 3, 6, "~6", store_word<RegY, direct_ea>},
    {0x10DE, "lds",  direct, 3, 6, "~6", load_word<RegS, direct_ea>},
    {0x10DF, "sts",  direct, 3, 6, "~6", store_word<RegS, direct_ea>},
    {0x1193, "cmpu", direct, 3, 7, "~7", word_compare<RegU, direct_ea, set>},
    {0x119C, "cmps", direct, 3, 7, "~7", word_compare<RegS, direct_ea, set>},
});

// The rows that only the data sheet has.
constexpr auto direct_asr_rows = in_group<InstructionGroup::direct>({
    {0x07, "asr", direct, 2, 6, "~6", modify_memory<asr8, direct_ea>},
});

}  // namespace
