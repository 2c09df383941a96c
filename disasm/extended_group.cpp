/*
 * Recognises the instructions that carry a full 16-bit address and fills the shared listing line
 * for them. Control runs from key to row to the three writing steps, and a key without a row
 * leaves early with 0. Lengths are not stored, since within this group they depend on nothing but
 * the prefix.
 */
#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"
#include "disasm/operand_format.h"

namespace {

// A prefixed key is a separate entry from its second byte alone: $BE is ldx, $10BE is ldy.
constexpr disasm::OpcodeRow extended_rows[] = {
    {0x70, "neg", "~7"},
    {0x73, "com", "~7"},
    {0x74, "lsr", "~7"},
    {0x76, "ror", "~7"},
    {0x78, "asl", "~7"},
    {0x79, "rol", "~7"},
    {0x7A, "dec", "~7"},
    {0x7C, "inc", "~7"},
    {0x7D, "tst", "~7"},
    {0x7E, "jmp", "~4"},
    {0x7F, "clr", "~7"},
    {0xB0, "suba", "~5"},
    {0xB1, "cmpa", "~5"},
    {0xB2, "sbca", "~5"},
    {0xB3, "subd", "~7"},
    {0xB4, "anda", "~5"},
    {0xB5, "bita", "~5"},
    {0xB6, "lda", "~5"},
    {0xB7, "sta", "~5"},
    {0xB8, "eora", "~5"},
    {0xB9, "adca", "~5"},
    {0xBA, "ora", "~5"},
    {0xBB, "adda", "~5"},
    {0xBC, "cmpx", "~7"},
    {0xBD, "jsr", "~8"},
    {0xBE, "ldx", "~6"},
    {0xBF, "stx", "~6"},
    {0xF0, "subb", "~5"},
    {0xF1, "cmpb", "~5"},
    {0xF2, "sbcb", "~5"},
    {0xF3, "addd", "~7"},
    {0xF4, "andb", "~5"},
    {0xF5, "bitb", "~5"},
    {0xF6, "ldb", "~5"},
    {0xF7, "stb", "~5"},
    {0xF8, "eorb", "~5"},
    {0xF9, "adcb", "~5"},
    {0xFA, "orb", "~5"},
    {0xFB, "addb", "~5"},
    {0xFC, "ldd", "~6"},
    {0xFD, "std", "~6"},
    {0xFE, "ldu", "~6"},
    {0xFF, "stu", "~6"},
    {0x10B3, "cmpd", "~8"},
    {0x10BC, "cmpy", "~8"},
    {0x10BE, "ldy", "~7"},
    {0x10BF, "sty", "~7"},
    {0x10FE, "lds", "~7"},
    {0x10FF, "sts", "~7"},
    {0x11B3, "cmpu", "~8"},
    {0x11BC, "cmps", "~8"},
};

}  // namespace

int disasm_extended_group(uint16_t address) {
    uint16_t key = disasm::opcode_key(address);
    const disasm::OpcodeRow* row = disasm::find_row(extended_rows, key);
    if (!row) return 0;
    // Three bytes are the opcode and a two-byte address, so lda ($B6) gives 3 and ldy ($10BE)
    // gives 3 + 1 = 4.
    disasm::start_line(row->mnemonic, disasm::prefixed_length(key, 3));
    format_extended_operand(address);
    disasm::finish_line(row->cycles);
    return 1;
}
