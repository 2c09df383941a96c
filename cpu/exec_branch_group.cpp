#include "cpu/execute.h"
#include "cpu/group_execution.h"
#include "cpu/memory_map.h"
#include "cpu/opcode_table.h"
#include "cpu/stack.h"

// Relative branches and subroutine calls. The condition is the low nibble of
// the opcode; offsets are relative to the next instruction.

namespace {

template <unsigned condition>
bool condition_holds() {
    const unsigned cc = machine.cc;
    const bool n = cc & CC_N, z = cc & CC_Z, v = cc & CC_V, c = cc & CC_C;
    switch (condition) {
        case 0x0: return true;
        case 0x1: return false;
        case 0x2: return !c && !z;  // HI
        case 0x3: return c || z;    // LS
        case 0x4: return !c;        // CC
        case 0x5: return c;         // CS
        case 0x6: return !z;        // NE
        case 0x7: return z;         // EQ
        case 0x8: return !v;        // VC
        case 0x9: return v;         // VS
        case 0xA: return !n;        // PL
        case 0xB: return n;         // MI
        case 0xC: return n == v;    // GE
        case 0xD: return n != v;    // LT
        case 0xE: return !z && n == v;  // GT
        default: return z || n != v;    // LE
    }
}

uint16_t byte_offset() {
    return static_cast<uint16_t>(static_cast<int8_t>(mem_read(static_cast<uint16_t>(machine.pc - 1))));
}

uint16_t word_offset() { return mem_read_word(static_cast<uint16_t>(machine.pc - 2)); }

template <unsigned condition>
void short_branch() {
    if (condition_holds<condition>()) machine.pc = static_cast<uint16_t>(machine.pc + byte_offset());
}

// A taken long branch costs one cycle more.
template <unsigned condition>
void long_branch() {
    if (!condition_holds<condition>()) return;
    machine.pc = static_cast<uint16_t>(machine.pc + word_offset());
    machine.instruction_cycles = 6;
}

void long_branch_always() { machine.pc = static_cast<uint16_t>(machine.pc + word_offset()); }

void branch_to_subroutine() {
    push_word_s(machine.pc);
    machine.pc = static_cast<uint16_t>(machine.pc + byte_offset());
}

void long_branch_to_subroutine() {
    push_word_s(machine.pc);
    machine.pc = static_cast<uint16_t>(machine.pc + word_offset());
}

constexpr OpcodeRow rows[] = {
    // key  mnemonic bytes cycles operation
    {0x16,   "LBRA", 3, 5, long_branch_always},
    {0x17,   "LBSR", 3, 9, long_branch_to_subroutine},
    {0x20,   "BRA",  2, 3, short_branch<0x0>},
    {0x21,   "BRN",  2, 3, short_branch<0x1>},
    {0x22,   "BHI",  2, 3, short_branch<0x2>},
    {0x23,   "BLS",  2, 3, short_branch<0x3>},
    {0x24,   "BCC",  2, 3, short_branch<0x4>},
    {0x25,   "BCS",  2, 3, short_branch<0x5>},
    {0x26,   "BNE",  2, 3, short_branch<0x6>},
    {0x27,   "BEQ",  2, 3, short_branch<0x7>},
    {0x28,   "BVC",  2, 3, short_branch<0x8>},
    {0x29,   "BVS",  2, 3, short_branch<0x9>},
    {0x2A,   "BPL",  2, 3, short_branch<0xA>},
    {0x2B,   "BMI",  2, 3, short_branch<0xB>},
    {0x2C,   "BGE",  2, 3, short_branch<0xC>},
    {0x2D,   "BLT",  2, 3, short_branch<0xD>},
    {0x2E,   "BGT",  2, 3, short_branch<0xE>},
    {0x2F,   "BLE",  2, 3, short_branch<0xF>},
    {0x8D,   "BSR",  2, 7, branch_to_subroutine},
    {0x1021, "LBRN", 4, 5, long_branch<0x1>},
    {0x1022, "LBHI", 4, 5, long_branch<0x2>},
    {0x1023, "LBLS", 4, 5, long_branch<0x3>},
    {0x1024, "LBCC", 4, 5, long_branch<0x4>},
    {0x1025, "LBCS", 4, 5, long_branch<0x5>},
    {0x1026, "LBNE", 4, 5, long_branch<0x6>},
    {0x1027, "LBEQ", 4, 5, long_branch<0x7>},
    {0x1028, "LBVC", 4, 5, long_branch<0x8>},
    {0x1029, "LBVS", 4, 5, long_branch<0x9>},
    {0x102A, "LBPL", 4, 5, long_branch<0xA>},
    {0x102B, "LBMI", 4, 5, long_branch<0xB>},
    {0x102C, "LBGE", 4, 5, long_branch<0xC>},
    {0x102D, "LBLT", 4, 5, long_branch<0xD>},
    {0x102E, "LBGT", 4, 5, long_branch<0xE>},
    {0x102F, "LBLE", 4, 5, long_branch<0xF>},
};

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable branch_group_table = {InstructionGroup::branch, rows, executors.anywhere, executors.below_io_page};

// Only $10 forms a branch key; a $11 prefix is never one.
int exec_branch_group() {
    if (mem_read(machine.pc) == 0x11) return 0;
    return execute_if_in_group(InstructionGroup::branch);
}
