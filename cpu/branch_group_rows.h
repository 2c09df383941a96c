/*
 * Each operation here reads its offset from the tail of its own instruction and adds it to
 * machine.pc, which must already point past that instruction when the operation runs. Conditional
 * branches first test machine.cc through condition_holds, and the subroutine calls first push the
 * unchanged pc as the return address. The table at the end binds each opcode key to its operation.
 */
#pragma once
#include "cpu/memory_map.h"
#include "cpu/opcode_table.h"
#include "cpu/stack.h"

// Relative branches and subroutine calls. The condition is the low nibble of
// the opcode; offsets are relative to the next instruction.

namespace {

// Whether a branch's condition (the low nibble of its opcode) holds for cc;
// the threaded loop asks with its own cc.
constexpr bool condition_holds(unsigned condition, unsigned cc) {
    // Conversion to bool reduces each masked bit to true or false, so n and v can be compared
    // although their flags sit at different bit positions.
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
        // N equal to V means the true signed result is not negative. Subtracting 1 from $80 gives
        // $7F with N clear and V set, so they differ and LT holds: -128 is less than 1.
        case 0xC: return n == v;    // GE
        case 0xD: return n != v;    // LT
        case 0xE: return !z && n == v;  // GT
        // Takes 0xF and also anything larger, since the argument is not masked here; callers pass
        // a bare nibble.
        default: return z || n != v;    // LE
    }
}

// The offset is the instruction's last byte, sign-extended to 16 bits: $FE becomes $FFFE, and
// $1002 + $FFFE wraps to $1000.
uint16_t byte_offset() {
    return static_cast<uint16_t>(static_cast<int8_t>(mem_read(static_cast<uint16_t>(machine.pc - 1))));
}

// No sign extension is needed, because a 16-bit sum wraps the same way for negative offsets.
uint16_t word_offset() { return mem_read_word(static_cast<uint16_t>(machine.pc - 2)); }

template <unsigned condition>
void short_branch() {
    if (condition_holds(condition, machine.cc)) machine.pc = static_cast<uint16_t>(machine.pc + byte_offset());
}

// A taken long branch costs one cycle more.
template <unsigned condition>
void long_branch() {
    // An untaken branch leaves pc at the next instruction and the cycle count alone, without
    // reading the offset.
    if (!condition_holds(condition, machine.cc)) return;
    machine.pc = static_cast<uint16_t>(machine.pc + word_offset());
    machine.instruction_cycles = 6;
}

void long_branch_always() { machine.pc = static_cast<uint16_t>(machine.pc + word_offset()); }

void branch_to_subroutine() {
    // The push must come before pc changes, or the subroutine would return to its own start.
    push_word_s(machine.pc);
    machine.pc = static_cast<uint16_t>(machine.pc + byte_offset());
}

void long_branch_to_subroutine() {
    // For a call at $1000 this pushes $1003, the address after its three bytes.
    push_word_s(machine.pc);
    machine.pc = static_cast<uint16_t>(machine.pc + word_offset());
}

using enum OperandForm;

// A template argument must equal its key's low nibble, and a length counts the $10 prefix.
constexpr auto branch_rows = in_group<InstructionGroup::branch>({
    // key  mnemonic form length cycles text operation
    {0x16,   "lbra", relative_16, 3, 5, "~5",    long_branch_always},
    {0x17,   "lbsr", relative_16, 3, 9, "~9",    long_branch_to_subroutine},
    {0x20,   "bra",  relative_8,  2, 3, "~3",    short_branch<0x0>},
    {0x21,   "brn",  relative_8,  2, 3, "~3",    short_branch<0x1>},
    {0x22,   "bhi",  relative_8,  2, 3, "~3",    short_branch<0x2>},
    {0x23,   "bls",  relative_8,  2, 3, "~3",    short_branch<0x3>},
    {0x24,   "bcc",  relative_8,  2, 3, "~3",    short_branch<0x4>},
    {0x25,   "bcs",  relative_8,  2, 3, "~3",    short_branch<0x5>},
    {0x26,   "bne",  relative_8,  2, 3, "~3",    short_branch<0x6>},
    {0x27,   "beq",  relative_8,  2, 3, "~3",    short_branch<0x7>},
    {0x28,   "bvc",  relative_8,  2, 3, "~3",    short_branch<0x8>},
    {0x29,   "bvs",  relative_8,  2, 3, "~3",    short_branch<0x9>},
    {0x2A,   "bpl",  relative_8,  2, 3, "~3",    short_branch<0xA>},
    {0x2B,   "bmi",  relative_8,  2, 3, "~3",    short_branch<0xB>},
    {0x2C,   "bge",  relative_8,  2, 3, "~3",    short_branch<0xC>},
    {0x2D,   "blt",  relative_8,  2, 3, "~3",    short_branch<0xD>},
    {0x2E,   "bgt",  relative_8,  2, 3, "~3",    short_branch<0xE>},
    {0x2F,   "ble",  relative_8,  2, 3, "~3",    short_branch<0xF>},
    {0x8D,   "bsr",  relative_8,  2, 7, "~7",    branch_to_subroutine},
    {0x1021, "lbrn", relative_16, 4, 5, "~5(6)", long_branch<0x1>},
    {0x1022, "lbhi", relative_16, 4, 5, "~5(6)", long_branch<0x2>},
    {0x1023, "lbls", relative_16, 4, 5, "~5(6)", long_branch<0x3>},
    {0x1024, "lbcc", relative_16, 4, 5, "~5(6)", long_branch<0x4>},
    {0x1025, "lbcs", relative_16, 4, 5, "~5(6)", long_branch<0x5>},
    {0x1026, "lbne", relative_16, 4, 5, "~5(6)", long_branch<0x6>},
    {0x1027, "lbeq", relative_16, 4, 5, "~5(6)", long_branch<0x7>},
    {0x1028, "lbvc", relative_16, 4, 5, "~5(6)", long_branch<0x8>},
    {0x1029, "lbvs", relative_16, 4, 5, "~5(6)", long_branch<0x9>},
    {0x102A, "lbpl", relative_16, 4, 5, "~5(6)", long_branch<0xA>},
    {0x102B, "lbmi", relative_16, 4, 5, "~5(6)", long_branch<0xB>},
    {0x102C, "lbge", relative_16, 4, 5, "~5(6)", long_branch<0xC>},
    {0x102D, "lblt", relative_16, 4, 5, "~5(6)", long_branch<0xD>},
    {0x102E, "lbgt", relative_16, 4, 5, "~5(6)", long_branch<0xE>},
    {0x102F, "lble", relative_16, 4, 5, "~5(6)", long_branch<0xF>},
});

}  // namespace
