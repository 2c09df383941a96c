#pragma once
#include <cstdint>
#include <type_traits>

#include "cpu/machine_state.h"

// LAHF in 64-bit mode is an extension (LAHF-LM) that the compiler announces
// with __LAHF_SAHF__ when the target has it. MORVA_PORTABLE_ALU asks for the
// formulas on any host; MORVA_HOST_FLAGS tells the ALU the host path is here.
#if defined(__x86_64__) && defined(__LAHF_SAHF__) && !defined(MORVA_PORTABLE_ALU)
#define MORVA_HOST_FLAGS

// 8- and 16-bit addition and subtraction on an x86-64 host, whose own flags
// are the 6809's: after the operation LAHF leaves SF ZF AF CF in bits 7, 6,
// 4 and 0 of AH (N, Z, the half carry of an addition and C), and SETO puts
// OF (V) into bit 3 of AH, which LAHF leaves 0. One table look-up then gives
// all five. After a subtraction AF is a borrow out of bit 3, and the table
// gives H as its inverse, which the caller corrects where that differs. The
// operations that leave H as it was take N Z V C alone from a third table,
// with nothing to correct or mask.

struct HostFlagTable {
    uint8_t sum[256] = {};
    uint8_t difference[256] = {};
    uint8_t without_half_carry[256] = {};
    // By the subtrahend's low nibble: a subtraction's H survives unless it is 0.
    uint32_t subtraction_half_carry_mask[16] = {};
    constexpr HostFlagTable() {
        for (unsigned nibble = 0; nibble < 16; ++nibble)
            subtraction_half_carry_mask[nibble] = nibble != 0 ? ~0u : ~unsigned(CC_H);
        for (unsigned ah = 0; ah < 256; ++ah) {
            const unsigned nzvc = ((ah >> 4) & (CC_N | CC_Z)) | ((ah >> 2) & CC_V) | (ah & CC_C);
            sum[ah] = static_cast<uint8_t>(nzvc | ((ah & 0x10) << 1));
            difference[ah] = static_cast<uint8_t>(nzvc | ((~ah & 0x10) << 1));
            without_half_carry[ah] = static_cast<uint8_t>(nzvc);
        }
    }
};

inline constexpr HostFlagTable host_flag_table{};

// The sequence that follows each operation: AH as above, AL clobbered.
#define HOST_FLAGS_TO_AH "\n\tseto %%al\n\tlahf\n\tshlb $3, %%al\n\torb %%al, %%ah"

inline unsigned host_ah(unsigned long ax) { return (ax >> 8) & 0xFF; }

// A carry_in known to be 0 takes the plain instruction; otherwise BT loads
// it into CF for ADC or SBB. The operands are held at their own width, so
// that nothing is widened for the instruction.
template <int bits>
using HostWord = std::conditional_t<bits == 8, uint8_t, uint16_t>;

// The operation itself, chosen at compile time: the result comes back in r
// and the flags in AH.
#define HOST_OPERATION(text) asm(text HOST_FLAGS_TO_AH : [r] "+r"(r), "=a"(ax) : [n] "r"(w))
#define HOST_OPERATION_WITH_CARRY(text) \
    asm("btl $0, %[c]\n\t" text HOST_FLAGS_TO_AH : [r] "+r"(r), "=a"(ax) : [n] "r"(w), [c] "r"(carry_in))

template <int bits, bool subtract, bool half_carry = true>
inline unsigned host_arithmetic(unsigned m, unsigned n, unsigned carry_in, unsigned& flags,
                                const HostFlagTable& table = host_flag_table) {
    HostWord<bits> r = static_cast<HostWord<bits>>(m);
    const HostWord<bits> w = static_cast<HostWord<bits>>(n);
    unsigned long ax;
    if (__builtin_constant_p(carry_in) && carry_in == 0) {
        if constexpr (bits == 8 && !subtract) HOST_OPERATION("addb %b[n], %b[r]");
        if constexpr (bits == 16 && !subtract) HOST_OPERATION("addw %w[n], %w[r]");
        if constexpr (bits == 8 && subtract) HOST_OPERATION("subb %b[n], %b[r]");
        if constexpr (bits == 16 && subtract) HOST_OPERATION("subw %w[n], %w[r]");
    } else {
        if constexpr (bits == 8 && !subtract) HOST_OPERATION_WITH_CARRY("adcb %b[n], %b[r]");
        if constexpr (bits == 16 && !subtract) HOST_OPERATION_WITH_CARRY("adcw %w[n], %w[r]");
        if constexpr (bits == 8 && subtract) HOST_OPERATION_WITH_CARRY("sbbb %b[n], %b[r]");
        if constexpr (bits == 16 && subtract) HOST_OPERATION_WITH_CARRY("sbbw %w[n], %w[r]");
    }
    if constexpr (half_carry)
        flags = subtract ? table.difference[host_ah(ax)] : table.sum[host_ah(ax)];
    else
        flags = table.without_half_carry[host_ah(ax)];
    return r;
}

#undef HOST_OPERATION
#undef HOST_OPERATION_WITH_CARRY
#undef HOST_FLAGS_TO_AH

#endif
