/*
 * Recognises the instructions that have no operand bytes and fills the shared listing line for
 * them, returning 0 for a key without a row.
 */
#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"

namespace {

// rti has two counts because it restores either just the condition codes and program counter or
// the whole register set.
constexpr disasm::OpcodeRow inherent_rows[] = {
    {0x12, "nop", "~2"},
    {0x13, "sync", "~4+"},
    {0x19, "daa", "~2"},
    {0x1D, "sex", "~2"},
    {0x39, "rts", "~5"},
    {0x3A, "abx", "~3"},
    {0x3B, "rti", "~6/~15"},
    {0x3D, "mul", "~11"},
    {0x3F, "swi", "~19"},
    {0x40, "nega", "~2"},
    {0x43, "coma", "~2"},
    {0x44, "lsra", "~2"},
    {0x46, "rora", "~2"},
    {0x48, "asla", "~2"},
    {0x49, "rola", "~2"},
    {0x4A, "deca", "~2"},
    {0x4C, "inca", "~2"},
    {0x4D, "tsta", "~2"},
    {0x4F, "clra", "~2"},
    {0x50, "negb", "~2"},
    {0x53, "comb", "~2"},
    {0x54, "lsrb", "~2"},
    {0x56, "rorb", "~2"},
    {0x58, "aslb", "~2"},
    {0x59, "rolb", "~2"},
    {0x5A, "decb", "~2"},
    {0x5C, "incb", "~2"},
    {0x5D, "tstb", "~2"},
    {0x5F, "clrb", "~2"},
    {0x103F, "swi2", "~20"},
    {0x113F, "swi3", "~20"},
};

}  // namespace

int disasm_inherent_group(uint16_t address) {
    uint16_t key = disasm::opcode_key(address);
    const disasm::OpcodeRow* row = disasm::find_row(inherent_rows, key);
    if (!row) return 0;
    // The opcode is the whole instruction: nop gives 1, swi2 ($103F) gives 2.
    disasm::start_line(row->mnemonic, disasm::prefixed_length(key, 1));
    // The line is shared and the other steps leave the operand alone, so without this the previous
    // instruction's operand would still show.
    listing_line.operand[0] = '\0';
    disasm::finish_line(row->cycles);
    return 1;
}
