#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cpu/opcode_table.h"
#include "disasm/listing_line.h"

// The assembler's only view of the instruction set: every lookup of a
// mnemonic, an opcode key, a length or a cycle text goes through here, so
// that the assembler, the executor and the disassembler never disagree.

// The operand forms are the opcode rows' own.
constexpr std::size_t OPERAND_FORM_COUNT = static_cast<std::size_t>(OperandForm::relative_16) + 1;

struct OpcodeForm {
    uint16_t key;
    uint8_t length;  // prefix, opcode and fixed operand bytes (the postbyte of indexed forms included)
};

// Every form of one mnemonic.
struct Instruction {
    std::array<std::optional<OpcodeForm>, OPERAND_FORM_COUNT> forms;

    const std::optional<OpcodeForm>& form(OperandForm f) const { return forms[static_cast<std::size_t>(f)]; }
    bool has(OperandForm f) const { return form(f).has_value(); }
};

// The instruction of a lower-case mnemonic, or nullptr: the MC6809's whole
// set, whatever set the machine runs.
const Instruction* find_instruction(std::string_view mnemonic);

// Whether this system's own set has the mnemonic (it lacks ASR).
bool in_specified_set(std::string_view mnemonic);

// The listing line of the instruction held in bytes (at most five) at the
// address, as the disassembler prints it.
ListingLine disassemble_bytes(const uint8_t* bytes, std::size_t size, uint16_t address);
