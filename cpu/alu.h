#pragma once
#include "cpu/host_flags.h"
#include "cpu/instruction_set.h"
#include "cpu/machine_state.h"

// The operation codes of the two arithmetic units; add16, sub16 and tst16
// belong to alu16, all others to alu8. Only the data sheet's rows use asr8.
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
    asr8 = 21,
};

// Both units are inline so that an instruction passing a constant operation
// keeps only the arm it uses.

inline unsigned flag_if(bool condition, unsigned flag) { return condition ? flag : 0u; }

// N and Z of a result of `bits` bits: r - 1 has bit `bits` set only when r
// is 0.
constexpr unsigned nz(unsigned r, int bits) { return ((r >> (bits - 4)) & CC_N) | (((r - 1) >> (bits - 2)) & CC_Z); }

// N and Z of every byte, looked up: one load instead of the six operations.
struct ByteFlagTable {
    uint8_t of[256] = {};
    constexpr ByteFlagTable() {
        for (unsigned r = 0; r < 256; ++r) of[r] = static_cast<uint8_t>(nz(r, 8));
    }
};
inline constexpr ByteFlagTable byte_flag_table{};

inline unsigned nz8(unsigned r, const ByteFlagTable& table = byte_flag_table) { return table.of[r]; }

// Every table the units look flags up in. A run loop may pass a copy in its
// own frame, which it reaches without loading the table's address.
struct FlagTables {
#ifdef MORVA_HOST_FLAGS
    HostFlagTable host;
#endif
    ByteFlagTable bytes;
};
inline constexpr FlagTables flag_tables{};
inline unsigned nz16(unsigned r) { return nz(r, 16); }

// The flags are formed with bit arithmetic, without branches. In m ^ n ^ r
// (r the unmasked sum or the wrapped difference) bit k is the carry (or
// borrow) into bit k, so V, the carry into the sign bit differing from the
// carry out of it, is bit `bits` - 1 of carries ^ (carries >> 1), and bit 4
// is the half carry of an addition. The carry out of an addition is the bit
// above the result; a borrow wraps the unsigned difference, setting bit 31.
// A subtraction's half carry is that of m plus n's two's complement (its low
// nibble is -n & 15).

constexpr unsigned ARITHMETIC_FLAGS = CC_H | CC_N | CC_Z | CC_V | CC_C;

inline unsigned overflow_flag(unsigned carries, int bits) { return ((carries ^ (carries >> 1)) >> (bits - 2)) & CC_V; }

inline unsigned add_flags(unsigned m, unsigned n, unsigned sum, int bits) {
    const unsigned carries = m ^ n ^ sum;
    return (sum >> bits) | overflow_flag(carries, bits) | nz(sum & ((1u << bits) - 1), bits) | ((carries & 0x10) << 1);
}

inline unsigned subtract_half_carry(unsigned m, unsigned n, unsigned carry_in) {
    return (((m & 0x0F) + (-n & 0x0F) + carry_in) << 1) & CC_H;
}

inline unsigned subtract_flags(unsigned m, unsigned n, unsigned carry_in, unsigned difference, int bits) {
    return (difference >> 31) | overflow_flag(m ^ n ^ difference, bits) | nz(difference & ((1u << bits) - 1), bits) |
           subtract_half_carry(m, n, carry_in);
}

// m + n + carry_in and m - n - carry_in in `bits` bits, with their H N Z V C
// in `flags`, computed by the formulas above.
template <int bits>
inline unsigned formula_add(unsigned m, unsigned n, unsigned carry_in, unsigned& flags) {
    const unsigned sum = m + n + carry_in;
    flags = add_flags(m, n, sum, bits);
    return sum & ((1u << bits) - 1);
}

template <int bits>
inline unsigned formula_subtract(unsigned m, unsigned n, unsigned carry_in, unsigned& flags) {
    const unsigned difference = m - n - carry_in;
    flags = subtract_flags(m, n, carry_in, difference, bits);
    return difference & ((1u << bits) - 1);
}

// The same results, from the host's own flags where it has them (the
// formulas cost several times as many instructions). With half_carry false
// the flags come without H, for the operations that leave it as it was; the
// formulas' H is then dropped before the compiler spends anything on it.
#ifdef MORVA_HOST_FLAGS
template <int bits, bool half_carry = true>
inline unsigned add_with_flags(unsigned m, unsigned n, unsigned carry_in, unsigned& flags,
                               const FlagTables& tables = flag_tables) {
    return host_arithmetic<bits, false, half_carry>(m, n, carry_in, flags, tables.host);
}
template <int bits, bool half_carry = true>
inline unsigned subtract_with_flags(unsigned m, unsigned n, unsigned carry_in, unsigned& flags,
                                    const FlagTables& tables = flag_tables) {
    const unsigned r = host_arithmetic<bits, true, half_carry>(m, n, carry_in, flags, tables.host);
    // Without a carry in, H is the inverted borrow except when n's low
    // nibble is 0, where it is 0.
    if constexpr (half_carry) {
        if (carry_in == 0)
            flags &= tables.host.subtraction_half_carry_mask[n & 0x0F];
        else
            flags = (flags & ~unsigned(CC_H)) | subtract_half_carry(m, n, carry_in);
    }
    return r;
}
#else
template <int bits, bool half_carry = true>
inline unsigned add_with_flags(unsigned m, unsigned n, unsigned carry_in, unsigned& flags,
                               const FlagTables& = flag_tables) {
    const unsigned r = formula_add<bits>(m, n, carry_in, flags);
    if constexpr (!half_carry) flags &= ~unsigned(CC_H);
    return r;
}
template <int bits, bool half_carry = true>
inline unsigned subtract_with_flags(unsigned m, unsigned n, unsigned carry_in, unsigned& flags,
                                    const FlagTables& = flag_tables) {
    const unsigned r = formula_subtract<bits>(m, n, carry_in, flags);
    if constexpr (!half_carry) flags &= ~unsigned(CC_H);
    return r;
}
#endif

// The data sheet's subtractions and 16-bit additions leave H as it was;
// their flags come without it.
inline unsigned with_half_carry_kept(unsigned cc, unsigned flags_without_half_carry) {
    constexpr unsigned changed = ARITHMETIC_FLAGS & ~unsigned(CC_H);
    return (cc & ~changed) | flags_without_half_carry;
}

// Byte operations on m (register or memory byte) and n (second operand,
// unused by the one-operand codes). Returns the byte result, or the 16-bit
// product for mul8; updates cc, which a run loop may keep in a register (so
// always inlined: a call would need cc's address). The rules of the data
// sheet are a separate instantiation, so that this system's own pay nothing
// for them.
template <InstructionSet set = InstructionSet::specified>
[[gnu::always_inline]] inline unsigned alu8(AluOp op, unsigned m, unsigned n, unsigned& cc,
                                            const FlagTables& tables = flag_tables) {
    constexpr bool published = set == InstructionSet::datasheet;
    const unsigned carry_in = cc & CC_C;
    unsigned r = 0;
    switch (op) {
        case adc8:
        case add8: {
            unsigned flags;
            r = add_with_flags<8>(m, n, op == adc8 ? carry_in : 0, flags, tables);
            cc = (cc & ~ARITHMETIC_FLAGS) | flags;
            break;
        }
        case sbc8:
        case sub8: {
            unsigned flags;
            r = subtract_with_flags<8, !published>(m, n, op == sbc8 ? carry_in : 0, flags, tables);
            cc = published ? with_half_carry_kept(cc, flags) : (cc & ~ARITHMETIC_FLAGS) | flags;
            break;
        }
        case and8:
        case or8:
        case eor8:
        case tst8:
            r = op == and8 ? (m & n) : op == or8 ? (m | n) : op == eor8 ? (m ^ n) : m;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz8(r, tables.bytes);
            break;
        case asl8:
            r = (m << 1) & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r, tables.bytes) | (m >> 7);
            if constexpr (published) cc |= ((m ^ (m << 1)) >> 6) & CC_V;  // bit 7 xor bit 6
            break;
        case lsr8:
            r = m >> 1;
            cc = (cc & ~unsigned(published ? CC_N | CC_Z | CC_C : CC_N | CC_Z | CC_V | CC_C)) | nz8(r, tables.bytes) | (m & 1);
            break;
        case asr8:
            r = (m & 0x80) | (m >> 1);
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_C)) | nz8(r, tables.bytes) | (m & 1);
            break;
        case com8:
            r = ~m & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz8(r, tables.bytes) | CC_C;
            break;
        case inc8:
        case dec8:
            r = (op == inc8 ? m + 1 : m - 1) & 0xFF;
            if constexpr (published)
                cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz8(r, tables.bytes) | flag_if(m == (op == inc8 ? 0x7Fu : 0x80u), CC_V);
            else
                cc = (cc & ~unsigned(CC_N | CC_Z)) | nz8(r, tables.bytes);
            break;
        case mul8:
            r = m * n;
            if constexpr (published)
                cc = (cc & ~unsigned(CC_Z | CC_C)) | flag_if(r == 0, CC_Z) | ((r >> 7) & CC_C);
            else
                cc = (cc & ~unsigned(CC_Z)) | flag_if(r == 0, CC_Z);
            break;
        case rol8: {
            r = ((m << 1) | carry_in) & 0xFF;
            const unsigned carry = m >> 7;
            const unsigned negative = r >> 7;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r, tables.bytes) | carry | flag_if(negative ^ carry, CC_V);
            break;
        }
        case ror8:
            r = (carry_in << 7) | (m >> 1);
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_C)) | nz8(r, tables.bytes) | (m & 1);
            break;
        case neg8:
            r = (256 - m) & 0xFF;
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V | CC_C)) | nz8(r, tables.bytes) | flag_if(m != 0, CC_C);
            if constexpr (published) cc |= flag_if(m == 0x80, CC_V);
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
    return r;
}

template <InstructionSet set = InstructionSet::specified>
inline unsigned alu8(AluOp op, unsigned m, unsigned n) {
    unsigned cc = machine.cc;
    const unsigned r = alu8<set>(op, m, n, cc);
    machine.cc = static_cast<uint16_t>(cc);
    return r;
}

// 16-bit add, subtract (V by signed overflow on bit 15, so that the signed
// branches after a 16-bit compare are right) and test.
template <InstructionSet set = InstructionSet::specified>
[[gnu::always_inline]] inline unsigned alu16(AluOp op, unsigned m, unsigned n, unsigned& cc,
                                             const FlagTables& tables = flag_tables) {
    constexpr bool published = set == InstructionSet::datasheet;
    unsigned r = m;
    switch (op) {
        case add16: {
            unsigned flags;
            r = add_with_flags<16, !published>(m, n, 0, flags, tables);
            cc = published ? with_half_carry_kept(cc, flags) : (cc & ~ARITHMETIC_FLAGS) | flags;
            break;
        }
        case sub16: {
            unsigned flags;
            r = subtract_with_flags<16, !published>(m, n, 0, flags, tables);
            cc = published ? with_half_carry_kept(cc, flags) : (cc & ~ARITHMETIC_FLAGS) | flags;
            break;
        }
        case tst16:
            cc = (cc & ~unsigned(CC_N | CC_Z | CC_V)) | nz16(r);
            break;
        default:
            break;
    }
    return r;
}

template <InstructionSet set = InstructionSet::specified>
inline unsigned alu16(AluOp op, unsigned m, unsigned n) {
    unsigned cc = machine.cc;
    const unsigned r = alu16<set>(op, m, n, cc);
    machine.cc = static_cast<uint16_t>(cc);
    return r;
}
