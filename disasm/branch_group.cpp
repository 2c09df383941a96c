/*
 * Recognises the relative branches and fills the shared listing line for them. The opcode key is
 * looked up by linear scan in a constant table; a miss returns 0 before any text is written, a
 * match supplies mnemonic, length and cycles. Rows carry their own length because the prefix alone
 * does not settle it: bra and lbra are both unprefixed, yet take 2 and 3 bytes.
 */
#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"
#include "disasm/operand_format.h"

namespace {

struct BranchRow {
    uint16_t key;
    const char* mnemonic;
    int offset_size;
    // Counts the whole instruction, so it must equal offset_size plus one opcode byte, or plus two
    // with a prefix: lbsr is 1 + 2 = 3, lbne is 2 + 2 = 4.
    int16_t length;
    const char* cycles;
};

constexpr BranchRow branch_rows[] = {
    {0x16, "lbra", 2, 3, "~5"},
    {0x17, "lbsr", 2, 3, "~9"},
    {0x20, "bra", 1, 2, "~3"},
    {0x21, "brn", 1, 2, "~3"},
    {0x22, "bhi", 1, 2, "~3"},
    {0x23, "bls", 1, 2, "~3"},
    {0x24, "bcc", 1, 2, "~3"},
    {0x25, "bcs", 1, 2, "~3"},
    {0x26, "bne", 1, 2, "~3"},
    {0x27, "beq", 1, 2, "~3"},
    {0x28, "bvc", 1, 2, "~3"},
    {0x29, "bvs", 1, 2, "~3"},
    {0x2A, "bpl", 1, 2, "~3"},
    {0x2B, "bmi", 1, 2, "~3"},
    {0x2C, "bge", 1, 2, "~3"},
    {0x2D, "blt", 1, 2, "~3"},
    {0x2E, "bgt", 1, 2, "~3"},
    {0x2F, "ble", 1, 2, "~3"},
    {0x8D, "bsr", 1, 2, "~7"},
    {0x1021, "lbrn", 2, 4, "~5(6)"},
    {0x1022, "lbhi", 2, 4, "~5(6)"},
    {0x1023, "lbls", 2, 4, "~5(6)"},
    {0x1024, "lbcc", 2, 4, "~5(6)"},
    {0x1025, "lbcs", 2, 4, "~5(6)"},
    {0x1026, "lbne", 2, 4, "~5(6)"},
    {0x1027, "lbeq", 2, 4, "~5(6)"},
    {0x1028, "lbvc", 2, 4, "~5(6)"},
    {0x1029, "lbvs", 2, 4, "~5(6)"},
    {0x102A, "lbpl", 2, 4, "~5(6)"},
    {0x102B, "lbmi", 2, 4, "~5(6)"},
    {0x102C, "lbge", 2, 4, "~5(6)"},
    {0x102D, "lblt", 2, 4, "~5(6)"},
    {0x102E, "lbgt", 2, 4, "~5(6)"},
    {0x102F, "lble", 2, 4, "~5(6)"},
};

}  // namespace

// No row has a $11 prefix, so the common key gives the same answers as
// treating only $10 as a prefix.
int disasm_branch_group(uint16_t address) {
    const BranchRow* row = disasm::find_row(branch_rows, disasm::opcode_key(address));
    if (!row) return 0;
    disasm::start_line(row->mnemonic, row->length);
    format_relative_operand(row->offset_size, address);
    disasm::finish_line(row->cycles);
    return 1;
}
