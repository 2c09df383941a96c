#include "asm/instruction_set.h"

#include <unordered_map>
#include <vector>

#include "cpu/machine_state.h"
#include "cpu/opcode_table.h"

namespace {

// The other names 6809 sources use for some instructions.
constexpr std::pair<const char*, const char*> aliases[] = {
    {"lsl", "asl"}, {"lsla", "asla"}, {"lslb", "aslb"}, {"bhs", "bcc"},
    {"blo", "bcs"}, {"lbhs", "lbcc"}, {"lblo", "lbcs"},
};

std::unordered_map<std::string, Instruction> build_index(InstructionSet set) {
    std::unordered_map<std::string, Instruction> index;
    for (const OpcodeRow& row : opcode_rows(set))
        index[row.mnemonic].forms[static_cast<std::size_t>(row.form)] = OpcodeForm{row.key, row.length};
    for (auto [alias, name] : aliases) index[alias] = index[name];
    return index;
}

}  // namespace

const Instruction* find_instruction(std::string_view mnemonic) {
    static const std::unordered_map<std::string, Instruction> datasheet = build_index(InstructionSet::datasheet);
    auto found = datasheet.find(std::string(mnemonic));
    return found == datasheet.end() ? nullptr : &found->second;
}

bool in_specified_set(std::string_view mnemonic) {
    static const std::unordered_map<std::string, Instruction> specified = build_index(InstructionSet::specified);
    return specified.count(std::string(mnemonic)) != 0;
}

// The bytes sit in a scratch image for the call, so the machine's own
// memory need not exist.
ListingLine disassemble_bytes(const uint8_t* bytes, std::size_t size, uint16_t address) {
    static std::vector<uint8_t> scratch(MEMORY_SIZE);
    constexpr std::size_t longest = 5;
    for (std::size_t k = 0; k < longest; ++k) scratch[static_cast<uint16_t>(address + k)] = k < size ? bytes[k] : 0;
    return disassemble_instruction(scratch.data(), address);
}
