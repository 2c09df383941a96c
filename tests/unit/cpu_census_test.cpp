/*
 * Checks which opcode keys the CPU core accepts and which group executor handles each of them. A
 * key is the opcode byte itself, or the prefix and second byte joined, as in 0x10A3. Handwritten
 * sets of keys per group are the reference, and every_key supplies the candidates to try against
 * them. For each candidate place_key resets the registers and writes the key at $1000, a Snapshot
 * is taken, and the instruction is run; a refused key must return 0 and leave the machine as the
 * snapshot recorded it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "cpu/execute.h"
#include "cpu/opcode_table.h"
#include "support/cpu_machine.h"

namespace {

using GroupExecutor = int (*)();

struct GroupKeys {
    const char* name;
    GroupExecutor execute;
    std::set<unsigned> keys;
};

// Both ends of a range are included, and the holes are erased after all ranges are in. {0x60,
// 0x6F} without 0x61, 0x62, 0x65, 0x67 and 0x6B leaves 11 keys.
std::set<unsigned> keys_in(std::initializer_list<std::pair<unsigned, unsigned>> ranges,
                           std::initializer_list<unsigned> without = {}) {
    std::set<unsigned> keys;
    for (auto [first, last] : ranges)
        for (unsigned key = first; key <= last; ++key) keys.insert(key);
    for (unsigned key : without) keys.erase(key);
    return keys;
}

// The keys each group owns, written out from the instruction set rather than
// from the tables under test.
std::vector<GroupKeys> expected_groups() {
    // A hole in one group may belong to another: 0x8D lies inside the immediate range 0x80-0x8E
    // but is BSR, so it is erased there and listed under branch.
    return {
        {"indexed", exec_indexed_group,
         keys_in({{0x30, 0x33}, {0x60, 0x6F}, {0xA0, 0xAF}, {0xE0, 0xEF}, {0x10A3, 0x10A3}, {0x10AC, 0x10AC},
                  {0x10AE, 0x10AF}, {0x10EE, 0x10EF}, {0x11A3, 0x11A3}, {0x11AC, 0x11AC}},
                 {0x61, 0x62, 0x65, 0x67, 0x6B})},
        {"immediate", exec_immediate_group,
         keys_in({{0x1A, 0x1A}, {0x1C, 0x1C}, {0x1E, 0x1F}, {0x34, 0x37}, {0x3C, 0x3C}, {0x80, 0x8E}, {0xC0, 0xCE},
                  {0x1083, 0x1083}, {0x108C, 0x108C}, {0x108E, 0x108E}, {0x10CE, 0x10CE}, {0x1183, 0x1183},
                  {0x118C, 0x118C}},
                 {0x87, 0x8D, 0xC7, 0xCD})},
        {"inherent", exec_inherent_group,
         keys_in({{0x12, 0x13}, {0x19, 0x19}, {0x1D, 0x1D}, {0x39, 0x3B}, {0x3D, 0x3D}, {0x3F, 0x3F}, {0x40, 0x5F},
                  {0x103F, 0x103F}, {0x113F, 0x113F}},
                 {0x41, 0x42, 0x45, 0x47, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x57, 0x5B, 0x5E})},
        {"direct", exec_direct_group,
         keys_in({{0x00, 0x0F}, {0x90, 0x9F}, {0xD0, 0xDF}, {0x1093, 0x1093}, {0x109C, 0x109C}, {0x109E, 0x109F},
                  {0x10DE, 0x10DF}, {0x1193, 0x1193}, {0x119C, 0x119C}},
                 {0x01, 0x02, 0x05, 0x07, 0x0B})},
        {"branch", exec_branch_group, keys_in({{0x16, 0x17}, {0x20, 0x2F}, {0x8D, 0x8D}, {0x1021, 0x102F}})},
        {"extended", exec_extended_group,
         keys_in({{0x70, 0x7F}, {0xB0, 0xBF}, {0xF0, 0xFF}, {0x10B3, 0x10B3}, {0x10BC, 0x10BC}, {0x10BE, 0x10BF},
                  {0x10FE, 0x10FF}, {0x11B3, 0x11B3}, {0x11BC, 0x11BC}},
                 {0x71, 0x72, 0x75, 0x77, 0x7B})},
    };
}

// Every key that can be formed: single bytes other than the prefixes, and
// the two prefixes with every second byte.
std::vector<unsigned> every_key() {
    std::vector<unsigned> keys;
    // 0x10 and 0x11 only become keys with their second byte, so this gives 254 keys; the next loop
    // adds 512, for 766 in all.
    for (unsigned key = 0; key < 0x100; ++key)
        if (key != 0x10 && key != 0x11) keys.push_back(key);
    for (unsigned key = 0x1000; key < 0x1200; ++key) keys.push_back(key);
    return keys;
}

// The whole machine, image included, to show that nothing changed.
struct Snapshot {
    // The copy holds only the pointer to the live memory, which is why the bytes are copied
    // separately into image.
    MachineState state;
    std::vector<uint8_t> image;

    Snapshot() : state(machine), image(machine.memory, machine.memory + MEMORY_SIZE) {}

    // Fields are compared one by one, so a field added to MachineState must be added here too, or
    // a change to it goes unnoticed. The memory pointer itself is not compared.
    bool same_as_now() const {
        return state.cc == machine.cc && state.a == machine.a && state.b == machine.b && state.dp == machine.dp &&
               state.x == machine.x && state.y == machine.y && state.u == machine.u && state.s == machine.s &&
               state.pc == machine.pc && state.total_cycles == machine.total_cycles &&
               state.instruction_cycles == machine.instruction_cycles && state.key_latch == machine.key_latch &&
               state.key_ready == machine.key_ready &&
               std::memcmp(state.vector_shadow, machine.vector_shadow, sizeof state.vector_shadow) == 0 &&
               std::memcmp(image.data(), machine.memory, MEMORY_SIZE) == 0;
    }
};

// The key at $1000 followed by zero operand bytes, with registers that
// point somewhere harmless.
void place_key(unsigned key) {
    // The registers are replaced but the memory buffer is kept, so bytes stored by earlier keys
    // remain; this does no harm because each Snapshot is taken afterwards. The odd cycle count of
    // 77 shows up a refused key that resets or sets instruction_cycles.
    machine = MachineState{.cc = 0x00, .a = 0x12, .b = 0x34, .dp = 0x20, .x = 0x3000, .y = 0x4000, .u = 0x5000,
                           .s = 0x6000, .pc = 0x1000, .total_cycles = 0, .instruction_cycles = 77,
                           .key_latch = 0, .key_ready = 0, .memory = machine.memory, .vector_shadow = {}};
    // Four bytes cover a prefixed key and a two-byte operand, so nothing of the previous key is
    // left behind.
    std::memset(machine.memory + 0x1000, 0, 4);
    if (key > 0xFF) {
        load_bytes(0x1000, {static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)});
    } else {
        load_bytes(0x1000, {static_cast<uint8_t>(key)});
    }
}

class CensusTest : public ::testing::Test {
protected:
    FreshMachine fresh;
};

TEST_F(CensusTest, ExactlyTheInstructionSetIsRecognised) {
    std::set<unsigned> all;
    for (const GroupKeys& group : expected_groups()) all.insert(group.keys.begin(), group.keys.end());
    // The groups hold 55, 41, 31, 51, 34 and 51 keys, which add up to 263. A key listed in two
    // groups would merge in the set and make the total fall short.
    ASSERT_EQ(all.size(), 263u);

    int recognised = 0;
    for (unsigned key : every_key()) {
        place_key(key);
        const bool expected = all.count(key) != 0;
        // The table lookup and the execution below are checked separately against the same set, so
        // neither can drift from it unnoticed.
        EXPECT_EQ(find_opcode_row(static_cast<uint16_t>(key)) != nullptr, expected) << "key " << std::hex << key;
        const Snapshot before;
        const int result = execute_instruction();
        EXPECT_EQ(result, expected ? 1 : 0) << "key " << std::hex << key;
        if (result == 1) ++recognised;
        if (!expected) {
            EXPECT_TRUE(before.same_as_now()) << "unrecognised key " << std::hex << key << " changed state";
        }
    }
    EXPECT_EQ(recognised, 263);
}

TEST_F(CensusTest, EachKeyBelongsToExactlyItsGroup) {
    const std::vector<GroupKeys> groups = expected_groups();
    for (unsigned key : every_key()) {
        for (const GroupKeys& group : groups) {
            // Placed again for each group, since the executor that owns the key changes registers
            // and PC.
            place_key(key);
            const Snapshot before;
            // Called directly, without the dispatch, so each executor must itself turn down keys
            // of the other five groups.
            const int result = group.execute();
            const bool owns = group.keys.count(key) != 0;
            EXPECT_EQ(result, owns ? 1 : 0) << group.name << " key " << std::hex << key;
            if (!owns) {
                EXPECT_TRUE(before.same_as_now()) << group.name << " changed state for key " << std::hex << key;
            }
        }
    }
}

TEST_F(CensusTest, RowsCarryTheirKeyAndAMnemonic) {
    for (unsigned key : every_key()) {
        const OpcodeRow* row = find_opcode_row(static_cast<uint16_t>(key));
        if (row == nullptr) continue;
        EXPECT_EQ(row->key, key);
        EXPECT_NE(row->mnemonic, nullptr);
    }
    // Neither value comes from every_key: a bare prefix, and a first byte that is no prefix.
    EXPECT_EQ(find_opcode_row(0x0010), nullptr);
    EXPECT_EQ(find_opcode_row(0x1210), nullptr);
}

TEST_F(CensusTest, UnrecognisedKeyKeepsThePreviousCycleCount) {
    load_bytes(0x1000, {
        0x12,  // NOP
        0x47,  // ASRA: not in this instruction set
    });
    machine.pc = 0x1000;
    ASSERT_EQ(execute_instruction(), 1);
    // NOP took 2 cycles and moved PC to 0x1001. The refused byte must leave both as they are, so
    // the count still describes the last instruction that ran.
    EXPECT_EQ(execute_instruction(), 0);
    EXPECT_EQ(machine.pc, 0x1001);
    EXPECT_EQ(machine.instruction_cycles, 2);
}

}  // namespace
