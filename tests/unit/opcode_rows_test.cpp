/*
 * Checks the opcode table and the disassembler against one hand-written list, key_cases. The first
 * test encodes each key into a memory image, disassembles it and compares the listing, then looks
 * the same key up in the table for its cycle number. The second walks the table and the list side
 * by side, which ties the table's size, order and lookup to the list. The third needs no list: it
 * derives the instruction group from each row's operand form. A change to an instruction therefore
 * has to be made both in the table and here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "cpu/opcode_table.h"
#include "disasm/listing_line.h"

namespace {

// One expected instruction. The list must stay in strictly ascending key order without duplicates,
// because RowsHoldEveryKeyOnceInKeyOrder compares it with the table index by index.
struct KeyCase {
    // A one-byte opcode has a zero high byte; a prefixed one carries its prefix there, so 0x10A3
    // stands for the bytes 0x10 0xA3.
    uint16_t key;
    const char* mnemonic;
    // The prefix counts too: 0x83 (subd) takes an opcode and two operand bytes, 3 in all, while
    // 0x1083 (cmpd) takes 4.
    int length;  // as listed with an indexed postbyte that has no offset bytes
    // The plain number held in the table row, without the variable part that the text may show:
    // rti has 6 here and "~6/~15" as text.
    int cycles;
    // Compared as a whole string and not built from cycles, since the number alone cannot give the
    // suffix: 0x1026 (lbne) pairs 5 with "~5(6)", and 0x13 (sync) pairs 4 with "~4+".
    const char* cycles_text;
};

// Every opcode key of the instruction set, as the listings show it.
constexpr KeyCase key_cases[] = {
    {0x00, "neg", 2, 6, "~6"},
    {0x03, "com", 2, 6, "~6"},
    {0x04, "lsr", 2, 6, "~6"},
    {0x06, "ror", 2, 6, "~6"},
    {0x08, "asl", 2, 6, "~6"},
    {0x09, "rol", 2, 6, "~6"},
    {0x0A, "dec", 2, 6, "~6"},
    {0x0C, "inc", 2, 6, "~6"},
    {0x0D, "tst", 2, 6, "~6"},
    {0x0E, "jmp", 2, 3, "~3"},
    {0x0F, "clr", 2, 6, "~6"},
    {0x12, "nop", 1, 2, "~2"},
    {0x13, "sync", 1, 4, "~4+"},
    {0x16, "lbra", 3, 5, "~5"},
    {0x17, "lbsr", 3, 9, "~9"},
    {0x19, "daa", 1, 2, "~2"},
    {0x1A, "orcc", 2, 3, "~3"},
    {0x1C, "andcc", 2, 3, "~3"},
    {0x1D, "sex", 1, 2, "~2"},
    {0x1E, "exg", 2, 8, "~8"},
    {0x1F, "tfr", 2, 6, "~6"},
    {0x20, "bra", 2, 3, "~3"},
    {0x21, "brn", 2, 3, "~3"},
    {0x22, "bhi", 2, 3, "~3"},
    {0x23, "bls", 2, 3, "~3"},
    {0x24, "bcc", 2, 3, "~3"},
    {0x25, "bcs", 2, 3, "~3"},
    {0x26, "bne", 2, 3, "~3"},
    {0x27, "beq", 2, 3, "~3"},
    {0x28, "bvc", 2, 3, "~3"},
    {0x29, "bvs", 2, 3, "~3"},
    {0x2A, "bpl", 2, 3, "~3"},
    {0x2B, "bmi", 2, 3, "~3"},
    {0x2C, "bge", 2, 3, "~3"},
    {0x2D, "blt", 2, 3, "~3"},
    {0x2E, "bgt", 2, 3, "~3"},
    {0x2F, "ble", 2, 3, "~3"},
    {0x30, "leax", 2, 4, "~4+"},
    {0x31, "leay", 2, 4, "~4+"},
    {0x32, "leas", 2, 4, "~4+"},
    {0x33, "leau", 2, 4, "~4+"},
    {0x34, "pshs", 2, 5, "~5+"},
    {0x35, "puls", 2, 5, "~5+"},
    {0x36, "pshu", 2, 5, "~5+"},
    {0x37, "pulu", 2, 5, "~5+"},
    {0x39, "rts", 1, 5, "~5"},
    {0x3A, "abx", 1, 3, "~3"},
    {0x3B, "rti", 1, 6, "~6/~15"},
    {0x3C, "cwai", 2, 20, "~20"},
    {0x3D, "mul", 1, 11, "~11"},
    {0x3F, "swi", 1, 19, "~19"},
    {0x40, "nega", 1, 2, "~2"},
    {0x43, "coma", 1, 2, "~2"},
    {0x44, "lsra", 1, 2, "~2"},
    {0x46, "rora", 1, 2, "~2"},
    {0x48, "asla", 1, 2, "~2"},
    {0x49, "rola", 1, 2, "~2"},
    {0x4A, "deca", 1, 2, "~2"},
    {0x4C, "inca", 1, 2, "~2"},
    {0x4D, "tsta", 1, 2, "~2"},
    {0x4F, "clra", 1, 2, "~2"},
    {0x50, "negb", 1, 2, "~2"},
    {0x53, "comb", 1, 2, "~2"},
    {0x54, "lsrb", 1, 2, "~2"},
    {0x56, "rorb", 1, 2, "~2"},
    {0x58, "aslb", 1, 2, "~2"},
    {0x59, "rolb", 1, 2, "~2"},
    {0x5A, "decb", 1, 2, "~2"},
    {0x5C, "incb", 1, 2, "~2"},
    {0x5D, "tstb", 1, 2, "~2"},
    {0x5F, "clrb", 1, 2, "~2"},
    {0x60, "neg", 2, 6, "~6+"},
    {0x63, "com", 2, 6, "~6+"},
    {0x64, "lsr", 2, 6, "~6+"},
    {0x66, "ror", 2, 6, "~6+"},
    {0x68, "asl", 2, 6, "~6+"},
    {0x69, "rol", 2, 6, "~6+"},
    {0x6A, "dec", 2, 6, "~6+"},
    {0x6C, "inc", 2, 6, "~6+"},
    {0x6D, "tst", 2, 6, "~6+"},
    {0x6E, "jmp", 2, 3, "~3+"},
    {0x6F, "clr", 2, 6, "~6+"},
    {0x70, "neg", 3, 7, "~7"},
    {0x73, "com", 3, 7, "~7"},
    {0x74, "lsr", 3, 7, "~7"},
    {0x76, "ror", 3, 7, "~7"},
    {0x78, "asl", 3, 7, "~7"},
    {0x79, "rol", 3, 7, "~7"},
    {0x7A, "dec", 3, 7, "~7"},
    {0x7C, "inc", 3, 7, "~7"},
    {0x7D, "tst", 3, 7, "~7"},
    {0x7E, "jmp", 3, 4, "~4"},
    {0x7F, "clr", 3, 7, "~7"},
    {0x80, "suba", 2, 2, "~2"},
    {0x81, "cmpa", 2, 2, "~2"},
    {0x82, "sbca", 2, 2, "~2"},
    {0x83, "subd", 3, 4, "~4"},
    {0x84, "anda", 2, 2, "~2"},
    {0x85, "bita", 2, 2, "~2"},
    {0x86, "lda", 2, 2, "~2"},
    {0x88, "eora", 2, 2, "~2"},
    {0x89, "adca", 2, 2, "~2"},
    {0x8A, "ora", 2, 2, "~2"},
    {0x8B, "adda", 2, 2, "~2"},
    {0x8C, "cmpx", 3, 4, "~4"},
    {0x8D, "bsr", 2, 7, "~7"},
    {0x8E, "ldx", 3, 3, "~3"},
    {0x90, "suba", 2, 4, "~4"},
    {0x91, "cmpa", 2, 4, "~4"},
    {0x92, "sbca", 2, 4, "~4"},
    {0x93, "subd", 2, 6, "~6"},
    {0x94, "anda", 2, 4, "~4"},
    {0x95, "bita", 2, 4, "~4"},
    {0x96, "lda", 2, 4, "~4"},
    {0x97, "sta", 2, 4, "~4"},
    {0x98, "eora", 2, 4, "~4"},
    {0x99, "adca", 2, 4, "~4"},
    {0x9A, "ora", 2, 4, "~4"},
    {0x9B, "adda", 2, 4, "~4"},
    {0x9C, "cmpx", 2, 6, "~6"},
    {0x9D, "jsr", 2, 7, "~7"},
    {0x9E, "ldx", 2, 5, "~5"},
    {0x9F, "stx", 2, 5, "~5"},
    {0xA0, "suba", 2, 4, "~4+"},
    {0xA1, "cmpa", 2, 4, "~4+"},
    {0xA2, "sbca", 2, 4, "~4+"},
    {0xA3, "subd", 2, 6, "~6+"},
    {0xA4, "anda", 2, 4, "~4+"},
    {0xA5, "bita", 2, 4, "~4+"},
    {0xA6, "lda", 2, 4, "~4+"},
    {0xA7, "sta", 2, 4, "~4+"},
    {0xA8, "eora", 2, 4, "~4+"},
    {0xA9, "adca", 2, 4, "~4+"},
    {0xAA, "ora", 2, 4, "~4+"},
    {0xAB, "adda", 2, 4, "~4+"},
    {0xAC, "cmpx", 2, 6, "~6+"},
    {0xAD, "jsr", 2, 7, "~7+"},
    {0xAE, "ldx", 2, 5, "~5"},
    {0xAF, "stx", 2, 5, "~5+"},
    {0xB0, "suba", 3, 5, "~5"},
    {0xB1, "cmpa", 3, 5, "~5"},
    {0xB2, "sbca", 3, 5, "~5"},
    {0xB3, "subd", 3, 7, "~7"},
    {0xB4, "anda", 3, 5, "~5"},
    {0xB5, "bita", 3, 5, "~5"},
    {0xB6, "lda", 3, 5, "~5"},
    {0xB7, "sta", 3, 5, "~5"},
    {0xB8, "eora", 3, 5, "~5"},
    {0xB9, "adca", 3, 5, "~5"},
    {0xBA, "ora", 3, 5, "~5"},
    {0xBB, "adda", 3, 5, "~5"},
    {0xBC, "cmpx", 3, 7, "~7"},
    {0xBD, "jsr", 3, 8, "~8"},
    {0xBE, "ldx", 3, 6, "~6"},
    {0xBF, "stx", 3, 6, "~6"},
    {0xC0, "subb", 2, 2, "~2"},
    {0xC1, "cmpb", 2, 2, "~2"},
    {0xC2, "sbcb", 2, 2, "~2"},
    {0xC3, "addd", 3, 4, "~4"},
    {0xC4, "andb", 2, 2, "~2"},
    {0xC5, "bitb", 2, 2, "~2"},
    {0xC6, "ldb", 2, 2, "~2"},
    {0xC8, "eorb", 2, 2, "~2"},
    {0xC9, "adcb", 2, 2, "~2"},
    {0xCA, "orb", 2, 2, "~2"},
    {0xCB, "addb", 2, 2, "~2"},
    {0xCC, "ldd", 3, 3, "~3"},
    {0xCE, "ldu", 3, 3, "~3"},
    {0xD0, "subb", 2, 4, "~4"},
    {0xD1, "cmpb", 2, 4, "~4"},
    {0xD2, "sbcb", 2, 4, "~4"},
    {0xD3, "addd", 2, 6, "~6"},
    {0xD4, "andb", 2, 4, "~4"},
    {0xD5, "bitb", 2, 4, "~4"},
    {0xD6, "ldb", 2, 4, "~4"},
    {0xD7, "stb", 2, 4, "~4"},
    {0xD8, "eorb", 2, 4, "~4"},
    {0xD9, "adcb", 2, 4, "~4"},
    {0xDA, "orb", 2, 4, "~4"},
    {0xDB, "addb", 2, 4, "~4"},
    {0xDC, "ldd", 2, 5, "~5"},
    {0xDD, "std", 2, 5, "~5"},
    {0xDE, "ldu", 2, 5, "~5"},
    {0xDF, "stu", 2, 5, "~5"},
    {0xE0, "subb", 2, 4, "~4+"},
    {0xE1, "cmpb", 2, 4, "~4+"},
    {0xE2, "sbcb", 2, 4, "~4+"},
    {0xE3, "addd", 2, 6, "~6+"},
    {0xE4, "andb", 2, 4, "~4+"},
    {0xE5, "bitb", 2, 4, "~4+"},
    {0xE6, "ldb", 2, 4, "~4+"},
    {0xE7, "stb", 2, 4, "~4+"},
    {0xE8, "eorb", 2, 4, "~4+"},
    {0xE9, "adcb", 2, 4, "~4+"},
    {0xEA, "orb", 2, 4, "~4+"},
    {0xEB, "addb", 2, 4, "~4+"},
    {0xEC, "ldd", 2, 5, "~5"},
    {0xED, "std", 2, 5, "~5+"},
    {0xEE, "ldu", 2, 5, "~5+"},
    {0xEF, "stu", 2, 5, "~5+"},
    {0xF0, "subb", 3, 5, "~5"},
    {0xF1, "cmpb", 3, 5, "~5"},
    {0xF2, "sbcb", 3, 5, "~5"},
    {0xF3, "addd", 3, 7, "~7"},
    {0xF4, "andb", 3, 5, "~5"},
    {0xF5, "bitb", 3, 5, "~5"},
    {0xF6, "ldb", 3, 5, "~5"},
    {0xF7, "stb", 3, 5, "~5"},
    {0xF8, "eorb", 3, 5, "~5"},
    {0xF9, "adcb", 3, 5, "~5"},
    {0xFA, "orb", 3, 5, "~5"},
    {0xFB, "addb", 3, 5, "~5"},
    {0xFC, "ldd", 3, 6, "~6"},
    {0xFD, "std", 3, 6, "~6"},
    {0xFE, "ldu", 3, 6, "~6"},
    {0xFF, "stu", 3, 6, "~6"},
    {0x1021, "lbrn", 4, 5, "~5(6)"},
    {0x1022, "lbhi", 4, 5, "~5(6)"},
    {0x1023, "lbls", 4, 5, "~5(6)"},
    {0x1024, "lbcc", 4, 5, "~5(6)"},
    {0x1025, "lbcs", 4, 5, "~5(6)"},
    {0x1026, "lbne", 4, 5, "~5(6)"},
    {0x1027, "lbeq", 4, 5, "~5(6)"},
    {0x1028, "lbvc", 4, 5, "~5(6)"},
    {0x1029, "lbvs", 4, 5, "~5(6)"},
    {0x102A, "lbpl", 4, 5, "~5(6)"},
    {0x102B, "lbmi", 4, 5, "~5(6)"},
    {0x102C, "lbge", 4, 5, "~5(6)"},
    {0x102D, "lblt", 4, 5, "~5(6)"},
    {0x102E, "lbgt", 4, 5, "~5(6)"},
    {0x102F, "lble", 4, 5, "~5(6)"},
    {0x103F, "swi2", 2, 20, "~20"},
    {0x1083, "cmpd", 4, 5, "~5"},
    {0x108C, "cmpy", 4, 5, "~5"},
    {0x108E, "ldy", 4, 4, "~4"},
    {0x1093, "cmpd", 3, 7, "~7"},
    {0x109C, "cmpy", 3, 7, "~7"},
    {0x109E, "ldy", 3, 6, "~6"},
    {0x109F, "sty", 3, 6, "~6"},
    {0x10A3, "cmpd", 3, 7, "~7+"},
    {0x10AC, "cmpy", 3, 7, "~7+"},
    {0x10AE, "ldy", 3, 6, "~6+"},
    {0x10AF, "sty", 3, 6, "~6+"},
    {0x10B3, "cmpd", 4, 8, "~8"},
    {0x10BC, "cmpy", 4, 8, "~8"},
    {0x10BE, "ldy", 4, 7, "~7"},
    {0x10BF, "sty", 4, 7, "~7"},
    {0x10CE, "lds", 4, 4, "~4"},
    {0x10DE, "lds", 3, 6, "~6"},
    {0x10DF, "sts", 3, 6, "~6"},
    {0x10EE, "lds", 3, 6, "~6+"},
    {0x10EF, "sts", 3, 6, "~6+"},
    {0x10FE, "lds", 4, 7, "~7"},
    {0x10FF, "sts", 4, 7, "~7"},
    {0x113F, "swi3", 2, 20, "~20"},
    {0x1183, "cmpu", 4, 5, "~5"},
    {0x118C, "cmps", 4, 5, "~5"},
    {0x1193, "cmpu", 3, 7, "~7"},
    {0x119C, "cmps", 3, 7, "~7"},
    {0x11A3, "cmpu", 3, 7, "~7+"},
    {0x11AC, "cmps", 3, 7, "~7+"},
    {0x11B3, "cmpu", 4, 8, "~8"},
    {0x11BC, "cmps", 4, 8, "~8"},
};

// Labels a key in failure messages. %02X pads to two digits but does not cut longer keys, so 0x03
// gives "$03" and 0x10A3 gives "$10A3". The longest result needs six characters with its
// terminator, which fits the buffer.
std::string name_of(uint16_t key) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", key);
    return text;
}

TEST(OpcodeRows, EveryKeyListsWithItsMnemonicLengthAndCycles) {
    // Starts out all zero, so operand bytes after the 0x84 written below read as 0. The cases
    // share it, each writing over the last one from 0x1000 on. One-byte keys come first in the
    // list, so none of them finds a leftover third byte from a prefixed key.
    std::array<uint8_t, 0x10000> image{};
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(name_of(c.key));
        int at = 0x1000;
        // The prefix goes in only when the key has one, and at then points one further. Key 0xA3
        // gives A3 84 at 0x1000, listed with length 2; key 0x10A3 gives 10 A3 84, with length 3.
        if (c.key > 0xFF) image[at++] = static_cast<uint8_t>(c.key >> 8);
        image[at++] = static_cast<uint8_t>(c.key);
        image[at] = 0x84;  // indexed ",x"; any other form takes it as an operand byte
        // The second argument is the address of the first byte, prefix included, not the value at
        // has reached by now.
        const ListingLine line = disassemble_instruction(image.data(), 0x1000);
        // STREQ compares the characters; EXPECT_EQ on two const char pointers would compare
        // addresses.
        EXPECT_STREQ(line.mnemonic, c.mnemonic);
        EXPECT_EQ(line.length, c.length);
        EXPECT_STREQ(line.cycles_text, c.cycles_text);
        // The listing checks above cover the text only, so the cycle number is read from the row
        // itself.
        const OpcodeRow* row = find_opcode_row(c.key);
        // Stops the test before the row is dereferenced. The checks before it let the loop go on,
        // so one run can report several wrong keys.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->cycles, c.cycles);
    }
}

// Since the list ascends without repeats, equal sizes and equal keys at each index prove that the
// table does too, with no key missing or added.
TEST(OpcodeRows, RowsHoldEveryKeyOnceInKeyOrder) {
    const std::span<const OpcodeRow> rows = opcode_rows();
    // Must stop the test on a mismatch, because the loop indexes key_cases with positions taken
    // from rows.
    ASSERT_EQ(rows.size(), std::size(key_cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(name_of(rows[i].key));
        EXPECT_EQ(rows[i].key, key_cases[i].key);
        // Compares addresses: the lookup has to return the very element of the table, not a copy
        // or another row with the same key.
        EXPECT_EQ(find_opcode_row(rows[i].key), &rows[i]);
    }
}

// The group that a row must carry for its operand form. It is written out here separately from the
// table, so that a row whose two fields disagree is caught.
InstructionGroup group_of(OperandForm form) {
    switch (form) {
    case OperandForm::none: return InstructionGroup::inherent;
    case OperandForm::direct: return InstructionGroup::direct;
    case OperandForm::extended: return InstructionGroup::extended;
    case OperandForm::indexed: return InstructionGroup::indexed;
    // Both relative widths share one group, so short and long branches are not told apart by it.
    case OperandForm::relative_8:
    case OperandForm::relative_16: return InstructionGroup::branch;
    // Takes in each form not named above. A form newly added to OperandForm also ends up here,
    // without a compiler warning about an unhandled value, and then its rows are expected to be
    // immediate until it gets a case of its own.
    default: return InstructionGroup::immediate;
    }
}

// Goes through the table itself, so a new row is checked without being named here.
TEST(OpcodeRows, OperandFormBelongsToTheGroup) {
    for (const OpcodeRow& row : opcode_rows()) {
        SCOPED_TRACE(name_of(row.key));
        EXPECT_EQ(row.group, group_of(row.form));
    }
}

}  // namespace
