#pragma once
#include "cpu/machine_state.h"

// The sixteen branch conditions, by the low nibble of a branch opcode ($20 to
// $2F, and the long branches after $10), on the flags in cc. The signed
// conditions compare N with V.
constexpr bool branch_condition_holds(unsigned condition, unsigned cc) {
    const bool n = cc & CC_N, z = cc & CC_Z, v = cc & CC_V, c = cc & CC_C;
    switch (condition & 0x0F) {
    case 0x0: return true;          // RA
    case 0x1: return false;         // RN
    case 0x2: return !c && !z;      // HI
    case 0x3: return c || z;        // LS
    case 0x4: return !c;            // CC (HS)
    case 0x5: return c;             // CS (LO)
    case 0x6: return !z;            // NE
    case 0x7: return z;             // EQ
    case 0x8: return !v;            // VC
    case 0x9: return v;             // VS
    case 0xA: return !n;            // PL
    case 0xB: return n;             // MI
    case 0xC: return n == v;        // GE
    case 0xD: return n != v;        // LT
    case 0xE: return !z && n == v;  // GT
    default: return z || n != v;    // LE
    }
}
