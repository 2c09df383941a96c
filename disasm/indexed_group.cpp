/*
 * Recognises the indexed instructions, whose length is known only after the postbyte has been
 * decoded. The line is therefore started with a provisional length, which the operand step then
 * extends by the offset bytes it reports. A key without a row returns 0 before the line is
 * started.
 */
#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"
#include "disasm/operand_format.h"

namespace {

constexpr disasm::OpcodeRow indexed_rows[] = {
    {0x30, "leax", "~4+"},
    {0x31, "leay", "~4+"},
    {0x32, "leas", "~4+"},
    {0x33, "leau", "~4+"},
    {0x60, "neg", "~6+"},
    {0x63, "com", "~6+"},
    {0x64, "lsr", "~6+"},
    {0x66, "ror", "~6+"},
    {0x68, "asl", "~6+"},
    {0x69, "rol", "~6+"},
    {0x6A, "dec", "~6+"},
    {0x6C, "inc", "~6+"},
    {0x6D, "tst", "~6+"},
    {0x6E, "jmp", "~3+"},
    {0x6F, "clr", "~6+"},
    {0xA0, "suba", "~4+"},
    {0xA1, "cmpa", "~4+"},
    {0xA2, "sbca", "~4+"},
    {0xA3, "subd", "~6+"},
    {0xA4, "anda", "~4+"},
    {0xA5, "bita", "~4+"},
    {0xA6, "lda", "~4+"},
    {0xA7, "sta", "~4+"},
    {0xA8, "eora", "~4+"},
    {0xA9, "adca", "~4+"},
    {0xAA, "ora", "~4+"},
    {0xAB, "adda", "~4+"},
    {0xAC, "cmpx", "~6+"},
    {0xAD, "jsr", "~7+"},
    {0xAE, "ldx", "~5"},
    {0xAF, "stx", "~5+"},
    {0xE0, "subb", "~4+"},
    {0xE1, "cmpb", "~4+"},
    {0xE2, "sbcb", "~4+"},
    {0xE3, "addd", "~6+"},
    {0xE4, "andb", "~4+"},
    {0xE5, "bitb", "~4+"},
    {0xE6, "ldb", "~4+"},
    {0xE7, "stb", "~4+"},
    {0xE8, "eorb", "~4+"},
    {0xE9, "adcb", "~4+"},
    {0xEA, "orb", "~4+"},
    {0xEB, "addb", "~4+"},
    {0xEC, "ldd", "~5"},
    {0xED, "std", "~5+"},
    {0xEE, "ldu", "~5+"},
    {0xEF, "stu", "~5+"},
    {0x10A3, "cmpd", "~7+"},
    {0x10AC, "cmpy", "~7+"},
    {0x10AE, "ldy", "~6+"},
    {0x10AF, "sty", "~6+"},
    {0x10EE, "lds", "~6+"},
    {0x10EF, "sts", "~6+"},
    {0x11A3, "cmpu", "~7+"},
    {0x11AC, "cmps", "~7+"},
};

}  // namespace

// The row's length covers opcode and postbyte; the postbyte decides how many
// offset bytes follow.
int disasm_indexed_group(uint16_t address) {
    uint16_t key = disasm::opcode_key(address);
    const disasm::OpcodeRow* row = disasm::find_row(indexed_rows, key);
    if (!row) return 0;
    // Two bytes are opcode and postbyte, so lda ($A6) starts at 2 and cmpd ($10A3) at 3. The
    // formatter needs this base length to find the postbyte as the last byte counted so far.
    disasm::start_line(row->mnemonic, disasm::prefixed_length(key, 2));
    // With postbyte $89, a 16-bit offset, lda grows to 2 + 2 = 4 and cmpd to 3 + 2 = 5.
    listing_line.length = static_cast<int16_t>(listing_line.length + format_indexed_operand(address));
    // The row's text is copied as it stands; cycles that the postbyte's form adds are not worked
    // out.
    disasm::finish_line(row->cycles);
    return 1;
}
