#include "asm/instruction_set.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "cpu/decoding_pages.h"
#include "cpu/machine_state.h"
#include "cpu/opcode_table.h"

namespace {

// The other names 6809 sources use for some instructions.
constexpr std::pair<const char*, const char*> aliases[] = {
    {"lsl", "asl"}, {"lsla", "asla"}, {"lslb", "aslb"}, {"bhs", "bcc"},
    {"blo", "bcs"}, {"lbhs", "lbcc"}, {"lblo", "lbcs"},
};

unsigned prefix_bytes(uint16_t key) { return key > 0xFF ? 1 : 0; }

OperandForm operand_form(InstructionGroup group, const std::string& mnemonic, const OpcodeRow& row) {
    switch (group) {
    case InstructionGroup::inherent: return OperandForm::none;
    case InstructionGroup::direct: return OperandForm::direct;
    case InstructionGroup::extended: return OperandForm::extended;
    case InstructionGroup::indexed: return OperandForm::indexed;
    case InstructionGroup::branch:
        return row.length - prefix_bytes(row.key) == 2 ? OperandForm::relative_8 : OperandForm::relative_16;
    default: break;
    }
    if (mnemonic == "pshs" || mnemonic == "puls") return OperandForm::s_list;
    if (mnemonic == "pshu" || mnemonic == "pulu") return OperandForm::u_list;
    if (mnemonic == "tfr" || mnemonic == "exg") return OperandForm::register_pair;
    return row.length - prefix_bytes(row.key) == 3 ? OperandForm::immediate_16 : OperandForm::immediate_8;
}

// CWAI's row has length 0 because it stays put; its bytes are those of any
// 8-bit immediate.
uint8_t encoded_length(OperandForm form, const OpcodeRow& row) {
    if (form == OperandForm::immediate_8) return static_cast<uint8_t>(2 + prefix_bytes(row.key));
    return row.length;
}

std::unordered_map<std::string, Instruction> build_index() {
    std::unordered_map<std::string, Instruction> index;
    for (unsigned prefix : {0x00u, 0x10u, 0x11u}) {
        for (unsigned low = 0; low < 256; ++low) {
            const uint16_t key = static_cast<uint16_t>(prefix << 8 | low);
            const OpcodeRow* row = find_opcode_row(key);
            if (!row) continue;
            std::string mnemonic = row->mnemonic;
            std::transform(mnemonic.begin(), mnemonic.end(), mnemonic.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            const unsigned page = prefix == 0 ? 0 : prefix - 0x0F;
            const OperandForm form = operand_form(decoding_pages.groups[page][low], mnemonic, *row);
            index[mnemonic].forms[static_cast<std::size_t>(form)] = OpcodeForm{key, encoded_length(form, *row)};
        }
    }
    for (auto [alias, name] : aliases) index[alias] = index[name];
    return index;
}

}  // namespace

const Instruction* find_instruction(std::string_view mnemonic) {
    static const std::unordered_map<std::string, Instruction> index = build_index();
    auto found = index.find(std::string(mnemonic));
    return found == index.end() ? nullptr : &found->second;
}

// The disassembler reads the machine's memory image, so it is pointed at a
// scratch image holding the bytes for the call: the machine's own memory is
// never touched, and need not exist.
ListingLine disassemble_bytes(const uint8_t* bytes, std::size_t size, uint16_t address) {
    static std::vector<uint8_t> scratch(MEMORY_SIZE);
    constexpr std::size_t longest = 5;
    for (std::size_t k = 0; k < longest; ++k) scratch[static_cast<uint16_t>(address + k)] = k < size ? bytes[k] : 0;
    uint8_t* const memory = machine.memory;
    machine.memory = scratch.data();
    disassemble_instruction(address);
    machine.memory = memory;
    return listing_line;
}
