#pragma once
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// The indexed addressing mode: the postbyte and its offset bytes give the
// operand address. Cycle counts are the base ones; the form adds its own.
//
// Included by the two files that build the group's tables, one for each
// instruction set, so that each compiles only the executors of its own.

namespace {

constexpr AddressFunction indexed_ea = indexed_operand_address;

// LEAX, LEAY, LEAS and LEAU change no flag here; under the data sheet LEAX
// and LEAY set Z from the address, so that they can count a loop. Z is set
// on each form's own path, and as a choice between two values of cc, which
// costs less than forming the bit.
template <class R, bool sets_z = false>
void load_effective_address() {
    if constexpr (sets_z) {
        with_indexed_address([](uint16_t address) {
            R::set(address);
            const unsigned cc = machine.cc & ~CC_Z;
            machine.cc = static_cast<uint16_t>(address == 0 ? cc | CC_Z : cc);
        });
    } else {
        R::set(indexed_address());
    }
}

using enum OperandForm;

// The rows of both sets; the operations whose rules differ take the set.
template <InstructionSet set>
constexpr auto indexed_rows = in_group<InstructionGroup::indexed>({
    // key  mnemonic form length cycles text operation
    {0x30,   "leax", indexed, 2, 4, "~4+", load_effective_address<RegX, set == InstructionSet::datasheet>},
    {0x31,   "leay", indexed, 2, 4, "~4+", load_effective_address<RegY, set == InstructionSet::datasheet>},
    {0x32,   "leas", indexed, 2, 4, "~4+", load_effective_address<RegS>},
    {0x33,   "leau", indexed, 2, 4, "~4+", load_effective_address<RegU>},
    {0x60,   "neg",  indexed, 2, 6, "~6+", modify_memory<neg8, indexed_ea, set>},
    {0x63,   "com",  indexed, 2, 6, "~6+", modify_memory<com8, indexed_ea>},
    {0x64,   "lsr",  indexed, 2, 6, "~6+", modify_memory<lsr8, indexed_ea, set>},
    {0x66,   "ror",  indexed, 2, 6, "~6+", modify_memory<ror8, indexed_ea>},
    {0x68,   "asl",  indexed, 2, 6, "~6+", modify_memory<asl8, indexed_ea, set>},
    {0x69,   "rol",  indexed, 2, 6, "~6+", modify_memory<rol8, indexed_ea>},
    {0x6A,   "dec",  indexed, 2, 6, "~6+", modify_memory<dec8, indexed_ea, set>},
    {0x6C,   "inc",  indexed, 2, 6, "~6+", modify_memory<inc8, indexed_ea, set>},
    {0x6D,   "tst",  indexed, 2, 6, "~6+", test_memory<indexed_ea>},
    {0x6E,   "jmp",  indexed, 2, 3, "~3+", jump<indexed_ea>},
    {0x6F,   "clr",  indexed, 2, 6, "~6+", clear_memory<indexed_ea>},
    {0xA0,   "suba", indexed, 2, 4, "~4+", byte_arithmetic<reg_a, sub8, indexed_ea, set>},
    {0xA1,   "cmpa", indexed, 2, 4, "~4+", byte_compare<reg_a, sub8, indexed_ea, set>},
    {0xA2,   "sbca", indexed, 2, 4, "~4+", byte_arithmetic<reg_a, sbc8, indexed_ea, set>},
    {0xA3,   "subd", indexed, 2, 6, "~6+", word_arithmetic<RegD, sub16, indexed_ea, set>},
    {0xA4,   "anda", indexed, 2, 4, "~4+", byte_arithmetic<reg_a, and8, indexed_ea>},
    {0xA5,   "bita", indexed, 2, 4, "~4+", byte_compare<reg_a, and8, indexed_ea>},
    {0xA6,   "lda",  indexed, 2, 4, "~4+", load_byte<reg_a, indexed_ea>},
    {0xA7,   "sta",  indexed, 2, 4, "~4+", store_byte<reg_a, indexed_ea>},
    {0xA8,   "eora", indexed, 2, 4, "~4+", byte_arithmetic<reg_a, eor8, indexed_ea>},
    {0xA9,   "adca", indexed, 2, 4, "~4+", byte_arithmetic<reg_a, adc8, indexed_ea>},
    {0xAA,   "ora",  indexed, 2, 4, "~4+", byte_arithmetic<reg_a, or8, indexed_ea>},
    {0xAB,   "adda", indexed, 2, 4, "~4+", byte_arithmetic<reg_a, add8, indexed_ea>},
    {0xAC,   "cmpx", indexed, 2, 6, "~6+", word_compare<RegX, indexed_ea, set>},
    {0xAD,   "jsr",  indexed, 2, 7, "~7+", jump_to_subroutine<indexed_ea>},
    {0xAE,   "ldx",  indexed, 2, 5, "~5",  load_word<RegX, indexed_ea>},
    {0xAF,   "stx",  indexed, 2, 5, "~5+", store_word<RegX, indexed_ea>},
    {0xE0,   "subb", indexed, 2, 4, "~4+", byte_arithmetic<reg_b, sub8, indexed_ea, set>},
    {0xE1,   "cmpb", indexed, 2, 4, "~4+", byte_compare<reg_b, sub8, indexed_ea, set>},
    {0xE2,   "sbcb", indexed, 2, 4, "~4+", byte_arithmetic<reg_b, sbc8, indexed_ea, set>},
    {0xE3,   "addd", indexed, 2, 6, "~6+", word_arithmetic<RegD, add16, indexed_ea, set>},
    {0xE4,   "andb", indexed, 2, 4, "~4+", byte_arithmetic<reg_b, and8, indexed_ea>},
    {0xE5,   "bitb", indexed, 2, 4, "~4+", byte_compare<reg_b, and8, indexed_ea>},
    {0xE6,   "ldb",  indexed, 2, 4, "~4+", load_byte<reg_b, indexed_ea>},
    {0xE7,   "stb",  indexed, 2, 4, "~4+", store_byte<reg_b, indexed_ea>},
    {0xE8,   "eorb", indexed, 2, 4, "~4+", byte_arithmetic<reg_b, eor8, indexed_ea>},
    {0xE9,   "adcb", indexed, 2, 4, "~4+", byte_arithmetic<reg_b, adc8, indexed_ea>},
    {0xEA,   "orb",  indexed, 2, 4, "~4+", byte_arithmetic<reg_b, or8, indexed_ea>},
    {0xEB,   "addb", indexed, 2, 4, "~4+", byte_arithmetic<reg_b, add8, indexed_ea>},
    {0xEC,   "ldd",  indexed, 2, 5, "~5",  load_word<RegD, indexed_ea>},
    {0xED,   "std",  indexed, 2, 5, "~5+", store_word<RegD, indexed_ea>},
    {0xEE,   "ldu",  indexed, 2, 5, "~5+", load_word<RegU, indexed_ea>},
    {0xEF,   "stu",  indexed, 2, 5, "~5+", store_word<RegU, indexed_ea>},
    {0x10A3, "cmpd", indexed, 3, 7, "~7+", word_compare<RegD, indexed_ea, set>},
    {0x10AC, "cmpy", indexed, 3, 7, "~7+", word_compare<RegY, indexed_ea, set>},
    {0x10AE, "ldy",  indexed, 3, 6, "~6+", load_word<RegY, indexed_ea>},
    {0x10AF, "sty",  indexed, 3, 6, "~6+", store_word<RegY, indexed_ea>},
    {0x10EE, "lds",  indexed, 3, 6, "~6+", load_word<RegS, indexed_ea>},
    {0x10EF, "sts",  indexed, 3, 6, "~6+", store_word<RegS, indexed_ea>},
    {0x11A3, "cmpu", indexed, 3, 7, "~7+", word_compare<RegU, indexed_ea, set>},
    {0x11AC, "cmps", indexed, 3, 7, "~7+", word_compare<RegS, indexed_ea, set>},
});

// The rows that only the data sheet has.
constexpr auto indexed_asr_rows = in_group<InstructionGroup::indexed>({
    {0x67, "asr", indexed, 2, 6, "~6+", modify_memory<asr8, indexed_ea>},
});

}  // namespace
