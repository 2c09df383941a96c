/*
 * Runs the disassembler and the assembler against each other over the whole opcode table. For each
 * row a set of byte sequences is built, listed as text at a fixed address, and the text is
 * assembled at that same address. The bytes must come back unchanged, or at least no longer than
 * before and with the same listing. Text containing a question mark stands for no instruction and
 * must be refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asm/instruction_set.h"
#include "asm_fixture.h"
#include "cpu/opcode_table.h"

// Every listing line the disassembler prints for a recognised opcode key
// assembles back to the bytes it came from, or where the line does not say
// the encoding, to the smallest one, which lists the same.

namespace {

// Listing and assembly must share this address, since relative operands are printed as absolute
// targets.
constexpr uint16_t AT = 0x4000;

std::string line_of(const ListingLine& line) {
    std::string text = line.mnemonic;
    if (line.operand[0]) text += std::string(" ") + line.operand;
    return text;
}

// Byte sequences to list for the key: the opcode, then every postbyte for
// the indexed keys and the register postbytes, else a few operands.
std::vector<std::vector<uint8_t>> instances(const OpcodeRow& row) {
    const uint16_t key = row.key;
    std::vector<uint8_t> opcode;
    // Keys above $FF hold a prefix byte, which comes first in memory.
    if (key > 0xFF) opcode.push_back(static_cast<uint8_t>(key >> 8));
    opcode.push_back(static_cast<uint8_t>(key));
    std::vector<std::vector<uint8_t>> all;
    const bool every_postbyte = row.form == OperandForm::indexed || row.form == OperandForm::register_pair ||
                                row.form == OperandForm::register_list_s || row.form == OperandForm::register_list_u;
    // The pairs give small, negative, zero and extreme operands. With the 256 postbytes they make
    // 1024 sequences for such a key, against four for the others.
    for (const auto& operand :
         std::vector<std::vector<uint8_t>>{{0x12, 0x34}, {0xF0, 0x80}, {0x00, 0x00}, {0x7F, 0xFF}}) {
        if (every_postbyte) {
            for (unsigned postbyte = 0; postbyte < 256; ++postbyte) {
                std::vector<uint8_t> bytes = opcode;
                bytes.push_back(static_cast<uint8_t>(postbyte));
                bytes.insert(bytes.end(), operand.begin(), operand.end());
                all.push_back(bytes);
            }
        } else {
            std::vector<uint8_t> bytes = opcode;
            bytes.insert(bytes.end(), operand.begin(), operand.end());
            all.push_back(bytes);
        }
    }
    return all;
}

TEST(AssemblerRoundTrip, EveryListedInstructionAssemblesBack) {
    int checked = 0;
    for (const OpcodeRow& row : opcode_rows()) {
        for (std::vector<uint8_t> bytes : instances(row)) {
            // Five bytes is the longest sequence built: prefix, opcode, postbyte and two operand
            // bytes. Shorter ones are padded with zeros, and listed.length later cuts off what the
            // instruction does not use.
            bytes.resize(5, 0);
            const ListingLine listed = disassemble_bytes(bytes.data(), bytes.size(), AT);
            const std::string text = line_of(listed);
            char where[8];
            std::snprintf(where, sizeof where, "$%04X", static_cast<unsigned>(AT));
            const Assembly assembly = assemble(std::string(" org ") + where + "\n " + text);
            const std::string label =
                hex_bytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + listed.length)) + " \"" + text + "\"";
            if (text.find('?') != std::string::npos) {
                EXPECT_FALSE(assembly.errors.empty()) << label;
                continue;
            }
            ASSERT_EQ(all_errors(assembly), "") << label;
            const std::vector<uint8_t> assembled = stored_bytes(assembly);
            const std::vector<uint8_t> original(bytes.begin(), bytes.begin() + listed.length);
            ++checked;
            if (assembled == original) continue;
            // Reads as "not longer than the original": a different encoding is accepted only if it
            // saves bytes or has equal size.
            ASSERT_LT(assembled.size(), original.size() + 1) << label << " gave " << hex_bytes(assembled);
            const ListingLine again = disassemble_bytes(assembled.data(), assembled.size(), AT);
            EXPECT_EQ(line_of(again), text) << label << " gave " << hex_bytes(assembled);
        }
    }
    // Guards against a loop that skips nearly everything, as refused lines are not counted.
    EXPECT_GT(checked, 10000);
}

TEST(AssemblerRoundTrip, NotInstructionsAreRefusedClearly) {
    for (const char* line : {" lda ?,?", " tfr ??,a", " exg a,??", " leax [?,?]"}) {
        const Assembly assembly = assemble(line);
        // Exactly one error is wanted, so the two question marks in "lda ?,?" must not be reported
        // separately.
        ASSERT_EQ(assembly.errors.size(), 1u) << line;
        EXPECT_FALSE(assembly.errors[0].text.empty()) << line;
    }
}

}  // namespace
