/*
 * Recognises the instructions whose operand bytes follow the opcode as data: plain constants,
 * register pairs and push or pull lists. The matching row decides both how long the instruction is
 * and which form the operand formatter uses. A key without a row returns 0 before any text is
 * written.
 */
#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"
#include "disasm/operand_format.h"

namespace {

struct ImmediateRow {
    uint16_t key;
    const char* mnemonic;
    // Picks the operand's text, which the length cannot do: orcc, tfr and pshs are all 2 bytes but
    // print a constant, two registers and a register list.
    int form;
    // Includes any prefix, so prefixed_length must not be applied on top: cmpd is 2 opcode bytes +
    // 2 data bytes = 4.
    int16_t length;
    const char* cycles;
};

// $87 and $C7 are absent because the 6809 has no immediate store, and $8D is bsr, which the branch
// table holds. The + on push and pull cycles stands for one more cycle per byte moved.
constexpr ImmediateRow immediate_rows[] = {
    {0x1A, "orcc", IMMEDIATE_8, 2, "~3"},
    {0x1C, "andcc", IMMEDIATE_8, 2, "~3"},
    {0x1E, "exg", EXG_PAIR, 2, "~8"},
    {0x1F, "tfr", TFR_PAIR, 2, "~6"},
    {0x34, "pshs", PSHS_LIST, 2, "~5+"},
    {0x35, "puls", PULS_LIST, 2, "~5+"},
    {0x36, "pshu", PSHU_LIST, 2, "~5+"},
    {0x37, "pulu", PULU_LIST, 2, "~5+"},
    {0x3C, "cwai", IMMEDIATE_8, 2, "~20"},
    {0x80, "suba", IMMEDIATE_8, 2, "~2"},
    {0x81, "cmpa", IMMEDIATE_8, 2, "~2"},
    {0x82, "sbca", IMMEDIATE_8, 2, "~2"},
    {0x83, "subd", IMMEDIATE_16, 3, "~4"},
    {0x84, "anda", IMMEDIATE_8, 2, "~2"},
    {0x85, "bita", IMMEDIATE_8, 2, "~2"},
    {0x86, "lda", IMMEDIATE_8, 2, "~2"},
    {0x88, "eora", IMMEDIATE_8, 2, "~2"},
    {0x89, "adca", IMMEDIATE_8, 2, "~2"},
    {0x8A, "ora", IMMEDIATE_8, 2, "~2"},
    {0x8B, "adda", IMMEDIATE_8, 2, "~2"},
    {0x8C, "cmpx", IMMEDIATE_16, 3, "~4"},
    {0x8E, "ldx", IMMEDIATE_16, 3, "~3"},
    {0xC0, "subb", IMMEDIATE_8, 2, "~2"},
    {0xC1, "cmpb", IMMEDIATE_8, 2, "~2"},
    {0xC2, "sbcb", IMMEDIATE_8, 2, "~2"},
    {0xC3, "addd", IMMEDIATE_16, 3, "~4"},
    {0xC4, "andb", IMMEDIATE_8, 2, "~2"},
    {0xC5, "bitb", IMMEDIATE_8, 2, "~2"},
    {0xC6, "ldb", IMMEDIATE_8, 2, "~2"},
    {0xC8, "eorb", IMMEDIATE_8, 2, "~2"},
    {0xC9, "adcb", IMMEDIATE_8, 2, "~2"},
    {0xCA, "orb", IMMEDIATE_8, 2, "~2"},
    {0xCB, "addb", IMMEDIATE_8, 2, "~2"},
    {0xCC, "ldd", IMMEDIATE_16, 3, "~3"},
    {0xCE, "ldu", IMMEDIATE_16, 3, "~3"},
    {0x1083, "cmpd", IMMEDIATE_16, 4, "~5"},
    {0x108C, "cmpy", IMMEDIATE_16, 4, "~5"},
    {0x108E, "ldy", IMMEDIATE_16, 4, "~4"},
    {0x10CE, "lds", IMMEDIATE_16, 4, "~4"},
    {0x1183, "cmpu", IMMEDIATE_16, 4, "~5"},
    {0x118C, "cmps", IMMEDIATE_16, 4, "~5"},
};

}  // namespace

int disasm_immediate_group(uint16_t address) {
    const ImmediateRow* row = disasm::find_row(immediate_rows, disasm::opcode_key(address));
    if (!row) return 0;
    disasm::start_line(row->mnemonic, row->length);
    format_immediate_operand(row->form, address);
    disasm::finish_line(row->cycles);
    return 1;
}
