#pragma once
#include "cpu/machine_state.h"

// The operation codes of the two arithmetic units; add16, sub16 and tst16
// belong to alu16, all others to alu8.
enum AluOp : int {
    adc8 = 0,
    add8 = 1,
    sbc8 = 2,
    sub8 = 3,
    and8 = 4,
    or8 = 5,
    eor8 = 6,
    tst8 = 7,
    asl8 = 8,
    lsr8 = 9,
    add16 = 10,
    sub16 = 11,
    com8 = 12,
    inc8 = 13,
    dec8 = 14,
    mul8 = 15,
    rol8 = 16,
    ror8 = 17,
    neg8 = 18,
    tst16 = 19,
    clr8 = 20,
};

// Both units are inline so that an instruction passing a constant operation
// keeps only the arm it uses.

inline unsigned flag_if(bool condition, unsigned flag) { return condition ? flag : 0u; }

inline unsigned nz8(unsigned r) { return ((r >> 4) & CC_N) | flag_if(r == 0, CC_Z); }
inline unsigned nz16(unsigned r) { return ((r >> 12) & CC_N) | flag_if(r == 0, CC_Z); }

// The flags are formed with bit arithmetic, without branches: the carry out
// of an addition is the bit above the result; a borrow wraps the unsigned
// difference, setting bit 31; the carry into bit 4 of a sum is bit 4 of
// m ^ n ^ sum. A subtraction's half carry is that of m plus n's two's
// complement (its low nibble is -n & 15).

constexpr unsigned ARITHMETIC_FLAGS = CC_H | CC_N | CC_Z | CC_V | CC_C;

inline unsigned add_flags(unsigned m, unsigned n, unsigned sum, int bits) {
    const unsigned r = sum & ((1u << bits) - 1);
    return (sum >> bits) | (((r >> (bits - 4)) & CC_N)) | flag_if(r == 0, CC_Z) |
           ((((m ^ r) & (n ^ r)) >> (bits - 2)) & CC_V) | (((m ^ n ^ sum) & 0x10) << 1);
}

inline unsigned subtract_flags(unsigned m, unsigned n, unsigned carry_in, unsigned difference, int bits) {
    const unsigned r = difference & ((1u << bits) - 1);
    return (difference >> 31) | ((r >> (bits - 4)) & CC_N) | flag_if(r == 0, CC_Z) |
           ((((m ^ n) & (m ^ r)) >> (bits - 2)) & CC_V) | ((((m & 0x0F) + (-n & 0x0F) + carry_in) << 1) & CC_H);
}

// Byte operations on m (register or memory byte) and n (second operand,
// unused by the one-operand codes). Returns the byte result, or the 16-bit
// product for mul8; updates cc.
inline unsigned alu8(AluOp op, unsigned m, unsigned n) {
    unsigned cc = machine.cc;
    const unsigned carry_in = cc & CC_C;
    unsigned r = 0;
    switch (op) {
        case adc8:
        case add8: {
            const unsigned sum = m + n + (op == adc8 ? carry_in : 0);
            r = sum & 0xFF;
            cc = (cc & ~ARITHMETIC_FLAGS) | add_flags(m, n, sum, 8);
            break;
        }
        case sbc8:
        case sub8: {
            const unsigned cin = op == sbc8 ? carry_in : 0;
            const unsigned difference = m - n - cin;
            r = difference & 0xFF;
            cc = (cc & ~ARITHMETIC_FLAGS) | subtract_flags(m, n, cin, difference, 8);
            break;
        }
        case and8:
        case or8:
        case eor8:
        case tst8:
            r = op == and8 ? (m & n) : op == or8 ? (m | n) : op == eor8 ? (m ^ n) : m;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz8(r);
            break;
        case asl8:
            r = (m << 1) & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r) | (m >> 7);
            break;
        case lsr8:
            r = m >> 1;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r) | (m & 1);
            break;
        case com8:
            r = ~m & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz8(r) | CC_C;
            break;
        case inc8:
        case dec8:
            r = (op == inc8 ? m + 1 : m - 1) & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z)) | nz8(r);
            break;
        case mul8:
            r = m * n;
            cc = (cc & ~unsigned(CC_Z)) | flag_if(r == 0, CC_Z);
            break;
        case rol8: {
            r = ((m << 1) | carry_in) & 0xFF;
            const unsigned carry = m >> 7;
            const unsigned negative = r >> 7;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r) | carry | flag_if(negative ^ carry, CC_V);
            break;
        }
        case ror8:
            r = (carry_in << 7) | (m >> 1);
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_C)) | nz8(r) | (m & 1);
            break;
        case neg8:
            r = (256 - m) & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r) | flag_if(m != 0, CC_C);
            break;
        case clr8:
            r = 0;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | CC_Z;
            break;
        case add16:
        case sub16:
        case tst16:
            break;
    }
    machine.cc = static_cast<uint16_t>(cc);
    return r;
}

// 16-bit add, subtract (V by signed overflow on bit 15, so that the signed
// branches after a 16-bit compare are right) and test.
inline unsigned alu16(AluOp op, unsigned m, unsigned n) {
    unsigned cc = machine.cc;
    unsigned r = m;
    switch (op) {
        case add16: {
            const unsigned sum = m + n;
            r = sum & 0xFFFF;
            cc = (cc & ~ARITHMETIC_FLAGS) | add_flags(m, n, sum, 16);
            break;
        }
        case sub16: {
            const unsigned difference = m - n;
            r = difference & 0xFFFF;
            cc = (cc & ~ARITHMETIC_FLAGS) | subtract_flags(m, n, 0, difference, 16);
            break;
        }
        case tst16:
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz16(r);
            break;
        default:
            break;
    }
    machine.cc = static_cast<uint16_t>(cc);
    return r;
}
