/*
 * Recognises the direct-addressed instructions, whose operand is a single address byte, and fills
 * the shared listing line for them. The key selects a row, the row gives mnemonic and cycles, and
 * the length is worked out from the key. A key without a row returns 0 before the line is touched
 * by start_line.
 */
#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"
#include "disasm/operand_format.h"

namespace {

// find_row returns the first match, so keys must be unique; their ascending order is only for the
// reader.
constexpr disasm::OpcodeRow direct_rows[] = {
    {0x00, "neg", "~6"},
    {0x03, "com", "~6"},
    {0x04, "lsr", "~6"},
    {0x06, "ror", "~6"},
    {0x08, "asl", "~6"},
    {0x09, "rol", "~6"},
    {0x0A, "dec", "~6"},
    {0x0C, "inc", "~6"},
    {0x0D, "tst", "~6"},
    {0x0E, "jmp", "~3"},
    {0x0F, "clr", "~6"},
    {0x90, "suba", "~4"},
    {0x91, "cmpa", "~4"},
    {0x92, "sbca", "~4"},
    {0x93, "subd", "~6"},
    {0x94, "anda", "~4"},
    {0x95, "bita", "~4"},
    {0x96, "lda", "~4"},
    {0x97, "sta", "~4"},
    {0x98, "eora", "~4"},
    {0x99, "adca", "~4"},
    {0x9A, "ora", "~4"},
    {0x9B, "adda", "~4"},
    {0x9C, "cmpx", "~6"},
    {0x9D, "jsr", "~7"},
    {0x9E, "ldx", "~5"},
    {0x9F, "stx", "~5"},
    {0xD0, "subb", "~4"},
    {0xD1, "cmpb", "~4"},
    {0xD2, "sbcb", "~4"},
    {0xD3, "addd", "~6"},
    {0xD4, "andb", "~4"},
    {0xD5, "bitb", "~4"},
    {0xD6, "ldb", "~4"},
    {0xD7, "stb", "~4"},
    {0xD8, "eorb", "~4"},
    {0xD9, "adcb", "~4"},
    {0xDA, "orb", "~4"},
    {0xDB, "addb", "~4"},
    {0xDC, "ldd", "~5"},
    {0xDD, "std", "~5"},
    {0xDE, "ldu", "~5"},
    {0xDF, "stu", "~5"},
    {0x1093, "cmpd", "~7"},
    {0x109C, "cmpy", "~7"},
    {0x109E, "ldy", "~6"},
    {0x109F, "sty", "~6"},
    {0x10DE, "lds", "~6"},
    {0x10DF, "sts", "~6"},
    {0x1193, "cmpu", "~7"},
    {0x119C, "cmps", "~7"},
};

}  // namespace

int disasm_direct_group(uint16_t address) {
    uint16_t key = disasm::opcode_key(address);
    const disasm::OpcodeRow* row = disasm::find_row(direct_rows, key);
    if (!row) return 0;
    // Two bytes are the opcode and the address byte: lda ($96) stays at 2, while cmpd ($1093) is
    // above $FF and becomes 3.
    disasm::start_line(row->mnemonic, disasm::prefixed_length(key, 2));
    format_direct_operand(address);
    disasm::finish_line(row->cycles);
    return 1;
}
