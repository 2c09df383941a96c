#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "disasm/groups.h"
#include "disasm/listing_line.h"
#include "support/console_recorder.h"
#include "support/instruction_set_scope.h"

namespace {

// The line of the last instruction listed.
ListingLine listing_line;

constexpr uint16_t origin = 0x1000;

// Holds the disassembler against the executor: both must agree on which
// opcode keys exist and on how long each instruction is, in each
// instruction set.
class DisasmCensus : public ::testing::TestWithParam<InstructionSet> {
protected:
    void SetUp() override {
        saved = machine;
        image.assign(MEMORY_SIZE, 0);
        console_record_reset();
    }
    void TearDown() override { machine = saved; }

    // Places the key (one or two bytes), then postbyte, then zeros, so that
    // branch offsets are 0 and every branch lands on the next instruction
    // whether it is taken or not.
    void place(uint16_t key, uint8_t postbyte) {
        int at = origin;
        if (key > 0xFF) image[at++] = static_cast<uint8_t>(key >> 8);
        image[at++] = static_cast<uint8_t>(key);
        image[at++] = postbyte;
        while (at < origin + 6) image[at++] = 0;
        machine = MachineState{};
        machine.memory = image.data();
        machine.s = 0x8000;
        machine.u = 0x7000;
        machine.pc = origin;
    }

    bool listed_as_instruction() {
        listing_line = disassemble_instruction(machine.memory, origin);
        return std::strcmp(listing_line.mnemonic, "fcc") != 0;
    }

    MachineState saved;
    std::vector<uint8_t> image;
    InstructionSetScope scope{GetParam()};
};

// Every first byte, and every key behind each prefix.
std::vector<uint16_t> all_keys() {
    std::vector<uint16_t> keys;
    for (int key = 0; key < 0x100; ++key)
        if (key != 0x10 && key != 0x11) keys.push_back(static_cast<uint16_t>(key));
    for (int key = 0x1000; key < 0x1200; ++key) keys.push_back(static_cast<uint16_t>(key));
    return keys;
}

TEST_P(DisasmCensus, RecognisesExactlyTheKeysTheMachineExecutes) {
    int listed = 0;
    for (uint16_t key : all_keys()) {
        place(key, 0);
        bool disassembled = listed_as_instruction();
        bool executed = execute_instruction() == 1;
        EXPECT_EQ(disassembled, executed) << "key " << std::hex << key << " listed as " << listing_line.mnemonic;
        listed += disassembled;
    }
    // The data sheet adds the five ASR keys.
    EXPECT_EQ(listed, GetParam() == InstructionSet::specified ? 263 : 268);
}

// Instructions that load PC from their operand, the stack or a vector, or
// (CWAI) stay where they are; with zero offsets every branch qualifies.
bool loads_pc(const char* mnemonic) {
    for (const char* name : {"jmp", "jsr", "rts", "rti", "swi", "swi2", "swi3", "cwai"})
        if (std::strcmp(mnemonic, name) == 0) return true;
    return false;
}

TEST_P(DisasmCensus, ListedLengthIsTheDistanceExecutionMovesPc) {
    int failures = 0;
    for (uint16_t key : all_keys()) {
        place(key, 0);
        if (!listed_as_instruction() || loads_pc(listing_line.mnemonic)) continue;
        // Only an indexed postbyte changes the length.
        int postbytes = disasm_indexed_group(machine.memory, origin, listing_line) ? 0x100 : 1;
        for (int postbyte = 0; postbyte < postbytes && failures < 20; ++postbyte) {
            place(key, static_cast<uint8_t>(postbyte));
            listing_line = disassemble_instruction(machine.memory, origin);
            execute_instruction();
            int moved = static_cast<uint16_t>(machine.pc - origin);
            if (moved != listing_line.length) {
                ++failures;
                ADD_FAILURE() << listing_line.address_codes << listing_line.mnemonic << " " << listing_line.operand
                              << ": listed " << listing_line.length << " bytes, executed " << moved;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, DisasmCensus, ::testing::Values(InstructionSet::specified, InstructionSet::datasheet),
                         [](const auto& info) {
                             return info.param == InstructionSet::specified ? "Own" : "Datasheet";
                         });

}  // namespace
