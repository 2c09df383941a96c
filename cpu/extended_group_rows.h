/*
 * Describes each extended instruction as a constant row whose operation is put together from the
 * shared templates, with the address function as one of their arguments. The instruction set is a
 * parameter of extended_rows, so both tables come from a single list and differ only where a row
 * hands the set on, as sub8 does and and8 does not. The ASR row is a separate list because just
 * one of the tables joins it; elsewhere key 0x77 stays unrecognised. The finished rows go through
 * group_table, and enter_group then spreads their executors over the decoding pages by key.
 */
#pragma once
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// The extended addressing mode: the operand address is the word after the
// opcode.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

// A constant, so that the rows can pass it as a template argument and each operation is compiled
// for this addressing mode. The word is stored high byte first: 0xB6 0x12 0x34 loads A from
// 0x1234, whatever DP holds. The rows run parallel to the direct-page ones, which helps when
// checking a change: each is one byte longer and one cycle slower, and its key is higher by 0x70
// in the memory-modifying block and by 0x20 elsewhere. So lda moves from 0x96 with 2 bytes and 4
// cycles to 0xB6 with 3 and 5, and cmpd from 0x1093 to 0x10B3.
constexpr AddressFunction extended_ea = extended_operand_address;

using enum OperandForm;

// The rows of both sets; the operations whose rules differ take the set.
template <InstructionSet set>
constexpr auto extended_rows = in_group<InstructionGroup::extended>({
    // key  mnemonic form length cycles text operation
    {0x70,   "neg",  extended, 3, 7, "~7", modify_memory<neg8, extended_ea, set>},
    {0x73,   "com",  extended, 3, 7, "~7", modify_memory<com8, extended_ea>},
    {0x74,   "lsr",  extended, 3, 7, "~7", modify_memory<lsr8, extended_ea, set>},
    {0x76,   "ror",  extended, 3, 7, "~7", modify_memory<ror8, extended_ea>},
    {0x78,   "asl",  extended, 3, 7, "~7", modify_memory<asl8, extended_ea, set>},
    {0x79,   "rol",  extended, 3, 7, "~7", modify_memory<rol8, extended_ea>},
    {0x7A,   "dec",  extended, 3, 7, "~7", modify_memory<dec8, extended_ea, set>},
    {0x7C,   "inc",  extended, 3, 7, "~7", modify_memory<inc8, extended_ea, set>},
    {0x7D,   "tst",  extended, 3, 7, "~7", test_memory<extended_ea>},
    {0x7E,   "jmp",  extended, 3, 4, "~4", jump<extended_ea>},
    {0x7F,   "clr",  extended, 3, 7, "~7", clear_memory<extended_ea>},
    {0xB0,   "suba", extended, 3, 5, "~5", byte_arithmetic<reg_a, sub8, extended_ea, set>},
    {0xB1,   "cmpa", extended, 3, 5, "~5", byte_compare<reg_a, sub8, extended_ea, set>},
    {0xB2,   "sbca", extended, 3, 5, "~5", byte_arithmetic<reg_a, sbc8, extended_ea, set>},
    {0xB3,   "subd", extended, 3, 7, "~7", word_arithmetic<RegD, sub16, extended_ea, set>},
    {0xB4,   "anda", extended, 3, 5, "~5", byte_arithmetic<reg_a, and8, extended_ea>},
    {0xB5,   "bita", extended, 3, 5, "~5", byte_compare<reg_a, and8, extended_ea>},
    {0xB6,   "lda",  extended, 3, 5, "~5", load_byte<reg_a, extended_ea>},
    {0xB7,   "sta",  extended, 3, 5, "~5", store_byte<reg_a, extended_ea>},
    {0xB8,   "eora", extended, 3, 5, "~5", byte_arithmetic<reg_a, eor8, extended_ea>},
    {0xB9,   "adca", extended, 3, 5, "~5", byte_arithmetic<reg_a, adc8, extended_ea>},
    {0xBA,   "ora",  extended, 3, 5, "~5", byte_arithmetic<reg_a, or8, extended_ea>},
    {0xBB,   "adda", extended, 3, 5, "~5", byte_arithmetic<reg_a, add8, extended_ea>},
    {0xBC,   "cmpx", extended, 3, 7, "~7", word_compare<RegX, extended_ea, set>},
    {0xBD,   "jsr",  extended, 3, 8, "~8", jump_to_subroutine<extended_ea>},
    {0xBE,   "ldx",  extended, 3, 6, "~6", load_word<RegX, extended_ea>},
    {0xBF,   "stx",  extended, 3, 6, "~6", store_word<RegX, extended_ea>},
    {0xF0,   "subb", extended, 3, 5, "~5", byte_arithmetic<reg_b, sub8, extended_ea, set>},
    {0xF1,   "cmpb", extended, 3, 5, "~5", byte_compare<reg_b, sub8, extended_ea, set>},
    {0xF2,   "sbcb", extended, 3, 5, "~5", byte_arithmetic<reg_b, sbc8, extended_ea, set>},
    {0xF3,   "addd", extended, 3, 7, "~7", word_arithmetic<RegD, add16, extended_ea, set>},
    {0xF4,   "andb", extended, 3, 5, "~5", byte_arithmetic<reg_b, and8, extended_ea>},
    {0xF5,   "bitb", extended, 3, 5, "~5", byte_compare<reg_b, and8, extended_ea>},
    {0xF6,   "ldb",  extended, 3, 5, "~5", load_byte<reg_b, extended_ea>},
    {0xF7,   "stb",  extended, 3, 5, "~5", store_byte<reg_b, extended_ea>},
    {0xF8,   "eorb", extended, 3, 5, "~5", byte_arithmetic<reg_b, eor8, extended_ea>},
    {0xF9,   "adcb", extended, 3, 5, "~5", byte_arithmetic<reg_b, adc8, extended_ea>},
    {0xFA,   "orb",  extended, 3, 5, "~5", byte_arithmetic<reg_b, or8, extended_ea>},
    {0xFB,   "addb", extended, 3, 5, "~5", byte_arithmetic<reg_b, add8, extended_ea>},
    {0xFC,   "ldd",  extended, 3, 6, "~6", load_word<RegD, extended_ea>},
    {0xFD,   "std",  extended, 3, 6, "~6", store_word<RegD, extended_ea>},
    {0xFE,   "ldu",  extended, 3, 6, "~6", load_word<RegU, extended_ea>},
    {0xFF,   "stu",  extended, 3, 6, "~6", store_word<RegU, extended_ea>},
    {0x10B3, "cmpd", extended, 4, 8, "~8", word_compare<RegD, extended_ea, set>},
    {0x10BC, "cmpy", extended, 4, 8, "~8", word_compare<RegY, extended_ea, set>},
    {0x10BE, "ldy",  extended, 4, 7, "~7", load_word<RegY, extended_ea>},
    {0x10BF, "sty",  extended, 4, 7, "~7", store_word<RegY, extended_ea>},
    {0x10FE, "lds",  extended, 4, 7, "~7", load_word<RegS, extended_ea>},
    {0x10FF, "sts",  extended, 4, 7, "~7", store_word<RegS, extended_ea>},
    {0x11B3, "cmpu", extended, 4, 8, "~8", word_compare<RegU, extended_ea, set>},
    {0x11BC, "cmps", extended, 4, 8, "~8", word_compare<RegS, extended_ea, set>},
});

// The rows that only the data sheet has.
constexpr auto extended_asr_rows = in_group<InstructionGroup::extended>({
    {0x77, "asr", extended, 3, 7, "~7", modify_memory<asr8, extended_ea>},
});

}  // namespace
