/*
 * Checks the lookup from mnemonic to opcode forms, and that the disassembler can list loose bytes
 * without disturbing the emulated machine. The first test compares a sample of table entries and
 * some lookups that must fail. The second swaps the global machine's memory pointer for a marked
 * buffer and has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "asm/instruction_set.h"
#include "cpu/machine_state.h"

namespace {

struct FormCase {
    const char* mnemonic;
    OperandForm form;
    // A two-byte opcode carries its prefix in the high byte, as 0x113F for swi3, and the prefix
    // counts in length. For an indexed form length covers opcode and postbyte, without offset
    // bytes.
    uint16_t key;
    uint8_t length;
};

// The index built from the opcode rows: forms, keys and fixed lengths,
// aliases included.
TEST(AssemblerInstructionSet, GivesEachMnemonicItsForms) {
    constexpr FormCase cases[] = {
        {"nop", OperandForm::none, 0x12, 1},          {"swi3", OperandForm::none, 0x113F, 2},
        {"lda", OperandForm::immediate_8, 0x86, 2},   {"lda", OperandForm::direct, 0x96, 2},
        {"lda", OperandForm::indexed, 0xA6, 2},       {"lda", OperandForm::extended, 0xB6, 3},
        {"ldd", OperandForm::immediate_16, 0xCC, 3},  {"cmpu", OperandForm::immediate_16, 0x1183, 4},
        {"cwai", OperandForm::immediate_8, 0x3C, 2},  {"pshs", OperandForm::register_list_s, 0x34, 2},
        {"pulu", OperandForm::register_list_u, 0x37, 2},       {"exg", OperandForm::register_pair, 0x1E, 2},
        {"bra", OperandForm::relative_8, 0x20, 2},    {"lbra", OperandForm::relative_16, 0x16, 3},
        {"lbeq", OperandForm::relative_16, 0x1027, 4}, {"leax", OperandForm::indexed, 0x30, 2},
        {"bhs", OperandForm::relative_8, 0x24, 2},    {"lblo", OperandForm::relative_16, 0x1025, 4},
        {"lsl", OperandForm::direct, 0x08, 2},        {"lslb", OperandForm::none, 0x58, 1},
    };
    for (const FormCase& c : cases) {
        const Instruction* instruction = find_instruction(c.mnemonic);
        ASSERT_NE(instruction, nullptr) << c.mnemonic;
        ASSERT_TRUE(instruction->has(c.form)) << c.mnemonic << " form " << static_cast<int>(c.form);
        EXPECT_EQ(instruction->form(c.form)->key, c.key) << c.mnemonic;
        EXPECT_EQ(instruction->form(c.form)->length, c.length) << c.mnemonic;
    }
    EXPECT_FALSE(find_instruction("leax")->has(OperandForm::extended));
    EXPECT_FALSE(find_instruction("sta")->has(OperandForm::immediate_8));
    // The lookup itself is case-sensitive and expects lower case.
    EXPECT_EQ(find_instruction("LDA"), nullptr);
    EXPECT_EQ(find_instruction("fcb"), nullptr);
}

TEST(AssemblerInstructionSet, ListsBytesWithoutTouchingTheMachine) {
    // A uniform fill makes a write of a different value visible anywhere in memory.
    std::vector<uint8_t> memory(MEMORY_SIZE, 0x5A);
    uint8_t* const own = machine.memory;
    machine.memory = memory.data();
    const uint8_t bytes[] = {0x10, 0x27, 0x00, 0x10};
    // The offset $0010 counts from the end of the four bytes: $2000 + 4 + $10 = $2014.
    const ListingLine line = disassemble_bytes(bytes, sizeof bytes, 0x2000);
    EXPECT_EQ(machine.memory, memory.data());
    EXPECT_EQ(std::vector<uint8_t>(MEMORY_SIZE, 0x5A), memory);
    // The checks above do not abort the test, so this is reached even when they fail; otherwise
    // machine would keep a pointer into the vector after it is destroyed.
    machine.memory = own;
    EXPECT_STREQ(line.mnemonic, "lbeq");
    EXPECT_STREQ(line.operand, "$2014");
    EXPECT_STREQ(line.cycles_text, "~5(6)");
    EXPECT_EQ(line.length, 4);
}

}  // namespace
