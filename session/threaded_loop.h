#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "cpu/alu.h"
#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/stack.h"
#include "session/breakpoint_map.h"
#include "session/session_steps.h"
#include "session/session_stop.h"
#include "session/threaded_handlers.h"

// The run loop's fast path. The registers live in locals for the length of a
// run; each opcode key has a handler (threaded_handlers.h) that ends in the
// fetch and dispatch of the next, by computed goto, or through a switch in a
// MORVA_SWITCH_DISPATCH build. A handler runs only an instruction whose every
// access lies in plain memory: one that would touch the I/O page, the vectors
// or a watched address (anything from write_limit up), an indexed form
// without a fast case, and every key without a handler go to the slow path,
// which writes the locals back and executes the instruction by the rules of
// SessionSteps. The first instruction of a run goes there too, so that the
// front end has its turn after it as before.
//
// One stop byte per address (BreakpointMap::stop_bytes) sends the loop off
// its fast path before a breakpoint or an instruction from BELOW_IO_PAGE up,
// so the handlers read their instruction bytes straight from the image.
//
// A front end that polls (poll_cycles non-zero) has poll() called once the
// cycles run since the last poll reach poll_cycles, looked at on every
// taken branch, jump, call and return; true ends the run as Esc does. Slow
// instructions still give it after_instruction(). Without a cycle total the
// loop still counts its own cycles, for the polls alone.
//
// No handler reads the I/O page, so a key is latched or taken, and a wait for
// one is noted, only on the slow path, where SessionSteps looks.

namespace threaded {

enum class Access { none, read8, read16, write8, write16, modify8 };

// Whether an access at address stays in plain memory: reads of image bytes
// (cpu/memory_map.h), writes below write_limit (never above the lowest
// device), words whose second byte obeys the same rule without wrapping.
inline bool plain(Access access, unsigned address, unsigned write_limit) {
    switch (access) {
        case Access::none: return true;
        case Access::read8: return plain_read(address);
        case Access::read16: return plain_word_read(address);
        case Access::write8:
        case Access::modify8: return address < write_limit;
        case Access::write16: return address + 1 < write_limit;
    }
    return false;
}

inline unsigned word_at(const uint8_t* memory, unsigned address) {
    uint16_t word;
    std::memcpy(&word, memory + address, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap16(word);
    return word;
}

inline unsigned signed_byte(unsigned value) { return static_cast<unsigned>(static_cast<int8_t>(value)); }

// Bytes a PSH or PUL moves for each postbyte: one per 8-bit register, two
// per word. A table, as not every x86-64 has a population count instruction.
struct StackedBytes {
    uint8_t bytes[256] = {};
    constexpr StackedBytes() {
        for (unsigned mask = 0; mask < 256; ++mask)
            bytes[mask] = static_cast<uint8_t>(std::popcount(mask & 0x0Fu) + 2 * std::popcount(mask & 0xF0u));
    }
};
inline constexpr StackedBytes stacked_bytes{};

// The cycles of the last instruction the fast path ran, for the machine when
// the loop stops: a full word, so that a handler stores its constant in one
// instruction.
inline uint32_t last_cycles;

// Whether a TFR or EXG postbyte names two defined registers of one size;
// in the data sheet's set any other transfer takes the slow path.
struct SameSizeCodes {
    bool of[256] = {};
    constexpr SameSizeCodes() {
        constexpr unsigned defined = 0x0F3F;  // D X Y U S PC, A B CC DP
        for (unsigned codes = 0; codes < 256; ++codes) {
            const unsigned from = codes >> 4, to = codes & 0x0F;
            of[codes] = (defined >> from & 1) && (defined >> to & 1) && ((from ^ to) & 8) == 0;
        }
    }
};
inline constexpr SameSizeCodes same_size_codes{};

// The instruction set whose rules a loop over these pages follows.
template <const DecodingPages& pages>
inline constexpr InstructionSet set_of = InstructionSet::datasheet;
template <>
inline constexpr InstructionSet set_of<decoding_pages> = InstructionSet::specified;

}  // namespace threaded

#ifndef MORVA_SWITCH_DISPATCH
// Computed goto and label addresses are GCC and Clang extensions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

// Not for a run to a call's return, which SessionSteps tests after every
// instruction.
template <class FrontEnd, unsigned stops, const DecodingPages& pages = decoding_pages>
SessionStop run_threaded(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max) {
    static_assert((stops & return_stop) == 0);
    using namespace threaded;
    constexpr InstructionSet set = set_of<pages>;
    constexpr bool published = set == InstructionSet::datasheet;
    SessionSteps<FrontEnd, stops, pages> steps(front_end, breakpoints, max, {});
    uint8_t* const mem = machine.memory;
    // The stop bytes and the flag tables copied into the frame, where the
    // test before each instruction and the look-ups reach them without a
    // register of their own.
    uint8_t stop_bytes[MEMORY_SIZE];
    std::memcpy(stop_bytes, breakpoints.stop_bytes(), sizeof stop_bytes);
    FlagTables tables;
    std::memcpy(&tables, &flag_tables, sizeof tables);
    // D as one word (A its high byte); DP stays in the machine, as only the
    // direct forms read it. pc is pointer-sized, so that it indexes the image
    // without a widening move.
    unsigned d, cc, x, y, u, s;
    std::size_t pc;
    uint32_t total = steps.total;
    uint64_t left = steps.left;
    uint32_t deadline = total + FrontEnd::poll_cycles;
    constexpr bool counts_down = FrontEnd::poll_cycles != 0 && !FrontEnd::totals_cycles;
    int32_t budget = static_cast<int32_t>(FrontEnd::poll_cycles);
    unsigned moved_postbyte = 0;  // an indexed instruction's, for undo_indexed

// Macros rather than lambdas from here on: a lambda that took the locals by
// reference would pin them to the stack for the whole loop.
#define LOAD_REGISTERS()                                                                   \
    do {                                                                                   \
        d = machine.a << 8 | machine.b, cc = machine.cc;                                   \
        last_cycles = machine.instruction_cycles;                                          \
        x = machine.x, y = machine.y, u = machine.u, s = machine.s, pc = machine.pc;       \
        if constexpr (FrontEnd::totals_cycles) total = steps.total;                        \
        left = steps.left;                                                                 \
    } while (0)
#define STORE_REGISTERS()                                                                                    \
    do {                                                                                                     \
        machine.a = static_cast<uint16_t>(d >> 8), machine.b = static_cast<uint16_t>(d & 0xFF);              \
        machine.cc = static_cast<uint16_t>(cc);                                                              \
        machine.x = static_cast<uint16_t>(x), machine.y = static_cast<uint16_t>(y);                          \
        machine.u = static_cast<uint16_t>(u), machine.s = static_cast<uint16_t>(s);                          \
        machine.pc = static_cast<uint16_t>(pc);                                                              \
        machine.instruction_cycles = static_cast<uint16_t>(last_cycles);                                     \
        steps.total = total;                                                                                 \
        steps.left = left;                                                                                   \
    } while (0)
// TFR and EXG codes as get_register_by_code and set_register_by_code read
// them, on the locals; pc is already past the instruction.
#define GET_BY_CODE(code, out)           \
    switch (code) {                      \
        case 0: out = d; break;          \
        case 1: out = x; break;          \
        case 2: out = y; break;          \
        case 3: out = u; break;          \
        case 4: out = s; break;          \
        case 5: out = pc; break;         \
        case 8: out = d >> 8; break;     \
        case 9: out = d & 0xFF; break;   \
        case 10: out = cc; break;        \
        case 11: out = machine.dp; break; \
        default: out = 0; break;         \
    }
#define SET_BY_CODE(code, value)                        \
    switch (code) {                                     \
        case 0: d = (value); break;                     \
        case 1: x = (value); break;                     \
        case 2: y = (value); break;                     \
        case 3: u = (value); break;                     \
        case 4: s = (value); break;                     \
        case 5: pc = (value); break;                    \
        case 8: A_SET((value) & 0xFF); break;           \
        case 9: B_SET((value) & 0xFF); break;           \
        case 10: cc = (value) & 0xFF; break;            \
        case 11: machine.dp = (value) & 0xFF; break;    \
        default: break;                                 \
    }
// BSR, LBSR and JSR push two bytes below S.
#define RETURN_ADDRESS_FITS (s >= 2 && s - 1 < write_limit)
#define PUSH_RETURN_ADDRESS(address)                       \
    do {                                                   \
        mem[s - 1] = static_cast<uint8_t>(address);        \
        mem[s - 2] = static_cast<uint8_t>((address) >> 8); \
        s -= 2;                                            \
    } while (0)

#define FACTS(name) handler_facts[static_cast<unsigned>(Handler::name)]
#define OPERAND_AT(name) (pc + (FACTS(name).key > 0xFF ? 2 : 1))
#define A_GET (d >> 8)
#define B_GET (d & 0xFF)
#define A_SET(value) d = (d & 0xFF) | (value) << 8
#define B_SET(value) d = (d & 0xFF00) | (value)
#define X_SET(value) x = (value)
#define Y_SET(value) y = (value)
#define U_SET(value) u = (value)
#define S_SET(value) s = (value)
#define STORE_WORD(value)                             \
    do {                                              \
        const unsigned w_ = (value);                  \
        mem[ea] = static_cast<uint8_t>(w_ >> 8);      \
        mem[ea + 1] = static_cast<uint8_t>(w_);       \
        alu16<set>(tst16, w_, 0, cc, tables);                      \
    } while (0)

#ifdef MORVA_SWITCH_DISPATCH
    Handler handler;
#define HANDLER(name) case Handler::name:
#define DISPATCH(page, key)                       \
    do {                                          \
        handler = handler_pages.handlers[page][key]; \
        goto dispatch;                            \
    } while (0)
#else
    static void* const by_handler[] = {
        &&h_slow, &&h_page1, &&h_page2,
#define MORVA_HANDLER_LABEL(name, key) &&h_##name,
        THREADED_HANDLERS(MORVA_HANDLER_LABEL)
#undef MORVA_HANDLER_LABEL
    };
    static_assert(std::size(by_handler) == HANDLER_COUNT);
    static void* labels[3][256];
    static bool labelled = false;
    if (!labelled) {
        for (unsigned page = 0; page < 3; ++page)
            for (unsigned key = 0; key < 256; ++key)
                labels[page][key] = by_handler[static_cast<unsigned>(handler_pages.handlers[page][key])];
        labelled = true;
    }
    // The first page again on the stack, where a dispatch reaches it without
    // first loading the table's address.
    void* first_page[256];
    std::memcpy(first_page, labels[0], sizeof first_page);
#define HANDLER(name) h_##name:
#define DISPATCH(page, key) goto* (page == 0 ? first_page[key] : labels[page][key])
#endif

// The next instruction: off the fast path at a stop byte.
#define NEXT                            \
    do {                                \
        if (stop_bytes[pc]) goto at_stop; \
        DISPATCH(0, mem[pc]);           \
    } while (0)
// A front end that polls without a cycle total has the cycles left until
// its poll counted down, so that the test after a transfer is the
// subtraction's own sign; any other counts up.
#define COUNT(n)                          \
    do {                                  \
        if constexpr (counts_down)        \
            budget -= static_cast<int32_t>(n); \
        else                              \
            total += (n);                 \
    } while (0)
// The end of an instruction of n cycles. The count goes straight to a
// global word: a constant store costs no register.
#define FINISH(n)                                                        \
    do {                                                                 \
        last_cycles = (n);                                               \
        COUNT(n);                                                        \
        if (FrontEnd::limited && --left == 0) [[unlikely]] goto at_limit; \
        NEXT;                                                            \
    } while (0)
// The same after a transfer of control, where the front end may be due a poll.
#define TRANSFER(n)                                                                 \
    do {                                                                            \
        last_cycles = (n);                                                          \
        COUNT(n);                                                                   \
        if (FrontEnd::limited && --left == 0) [[unlikely]] goto at_limit;            \
        if (counts_down ? budget <= 0                                               \
                        : FrontEnd::poll_cycles != 0 && static_cast<int32_t>(total - deadline) >= 0) \
            [[unlikely]] goto poll;                                                 \
        NEXT;                                                                       \
    } while (0)

#define INHERENT(name, ...)           \
    HANDLER(name) {                   \
        pc += FACTS(name).length;     \
        __VA_ARGS__;                  \
        FINISH(FACTS(name).cycles);   \
    }
#define IMMEDIATE(name, access, finish, ...)     \
    HANDLER(name) {                              \
        const unsigned ea = OPERAND_AT(name);    \
        pc += FACTS(name).length;                \
        __VA_ARGS__;                             \
        finish(FACTS(name).cycles);              \
    }
#define DIRECT(name, access, finish, ...)                  \
    HANDLER(name) {                                        \
        const unsigned ea = machine.dp << 8 | mem[OPERAND_AT(name)]; \
        if (!plain(access, ea, write_limit)) goto slow;          \
        pc += FACTS(name).length;                          \
        __VA_ARGS__;                                       \
        finish(FACTS(name).cycles);                        \
    }
#define EXTENDED(name, access, finish, ...)                  \
    HANDLER(name) {                                          \
        const unsigned ea = word_at(mem, OPERAND_AT(name));  \
        if (!plain(access, ea, write_limit)) goto slow;            \
        pc += FACTS(name).length;                            \
        __VA_ARGS__;                                         \
        finish(FACTS(name).cycles);                          \
    }
// The indexed forms without indirection or PC, one case per postbyte, the
// register bound by name in each, so that it stays a local: the 5-bit
// offsets, ,R+ ,R++ ,-R ,--R ,R, the accumulator offsets and the 8- and
// 16-bit offsets. Every other postbyte takes the slow path. An access that
// is not plain goes there through undo_indexed, which puts back the
// register that ,R+ and the like have already moved.
#define OFFSET5_CASES(base)                                                                   \
    case base + 0x00: case base + 0x01: case base + 0x02: case base + 0x03: case base + 0x04: \
    case base + 0x05: case base + 0x06: case base + 0x07: case base + 0x08: case base + 0x09: \
    case base + 0x0A: case base + 0x0B: case base + 0x0C: case base + 0x0D: case base + 0x0E: \
    case base + 0x0F: case base + 0x10: case base + 0x11: case base + 0x12: case base + 0x13: \
    case base + 0x14: case base + 0x15: case base + 0x16: case base + 0x17: case base + 0x18: \
    case base + 0x19: case base + 0x1A: case base + 0x1B: case base + 0x1C: case base + 0x1D: \
    case base + 0x1E: case base + 0x1F
#define INDEXED_CASES(base, reg, then)                                                                       \
    OFFSET5_CASES(base):                                                                                 \
        ea = (reg + (static_cast<int32_t>(postbyte << 27) >> 27)) & 0xFFFF, extra_cycles = 1;            \
        then;                                                                                           \
    case base + 0x80: ea = reg, reg = (reg + 1) & 0xFFFF, extra_cycles = 2; then;                       \
    case base + 0x81: ea = reg, reg = (reg + 2) & 0xFFFF, extra_cycles = 3; then;                       \
    case base + 0x82: ea = reg = (reg - 1) & 0xFFFF, extra_cycles = 2; then;                            \
    case base + 0x83: ea = reg = (reg - 2) & 0xFFFF, extra_cycles = 3; then;                            \
    case base + 0x84: ea = reg, extra_cycles = 0; then;                                                 \
    case base + 0x85: ea = (reg + signed_byte(d & 0xFF)) & 0xFFFF, extra_cycles = 1; then;              \
    case base + 0x86: ea = (reg + signed_byte(d >> 8)) & 0xFFFF, extra_cycles = 1; then;                \
    case base + 0x88:                                                                                    \
        ea = (reg + signed_byte(mem[offset_at])) & 0xFFFF, offset_bytes = 1, extra_cycles = 1;           \
        then;                                                                                           \
    case base + 0x89:                                                                                    \
        ea = (reg + word_at(mem, offset_at)) & 0xFFFF, offset_bytes = 2, extra_cycles = 4;               \
        then;                                                                                           \
    case base + 0x8B: ea = (reg + d) & 0xFFFF, extra_cycles = 4; then;
// Indirection, PC and the undefined forms.
#define SLOW_FORM_CASES(base)                                                                 \
    case base + 0x87: case base + 0x8A: case base + 0x8C: case base + 0x8D: case base + 0x8E: \
    case base + 0x8F: case base + 0x90: case base + 0x91: case base + 0x92: case base + 0x93: \
    case base + 0x94: case base + 0x95: case base + 0x96: case base + 0x97: case base + 0x98: \
    case base + 0x99: case base + 0x9A: case base + 0x9B: case base + 0x9C: case base + 0x9D: \
    case base + 0x9E: case base + 0x9F:
// The postbyte's case, which for every form but those of the slow path
// computes ea and ends in `then`.
#define INDEXED_SWITCH(name, then)                                        \
    const unsigned postbyte = mem[OPERAND_AT(name)];                      \
    const unsigned offset_at = OPERAND_AT(name) + 1;                      \
    unsigned ea, offset_bytes = 0, extra_cycles;                          \
    switch (static_cast<uint8_t>(postbyte)) {                             \
        INDEXED_CASES(0x00, x, then)                                      \
        INDEXED_CASES(0x20, y, then)                                      \
        INDEXED_CASES(0x40, u, then)                                      \
        INDEXED_CASES(0x60, s, then)                                      \
        SLOW_FORM_CASES(0x00)                                             \
        SLOW_FORM_CASES(0x20)                                             \
        SLOW_FORM_CASES(0x40)                                             \
        SLOW_FORM_CASES(0x60)                                             \
            goto slow;                                                    \
        default: /* every byte has its case: no range test */             \
            __builtin_unreachable();                                      \
    }
#define INDEXED(name, access, finish, ...)                                \
    HANDLER(name) {                                                       \
        INDEXED_SWITCH(name, break)                                       \
        if (!plain(access, ea, write_limit)) {                            \
            moved_postbyte = postbyte;                                    \
            goto undo_indexed;                                            \
        }                                                                 \
        pc += FACTS(name).length + offset_bytes;                          \
        __VA_ARGS__;                                                      \
        finish(FACTS(name).cycles + extra_cycles);                        \
    }
// LEA finishes in each form's case, where its length and cycles are
// constants: it touches no memory, so it needs no test of the address.
#define LEA_DONE(name, ...)                                     \
    {                                                           \
        pc += FACTS(name).length + offset_bytes;                \
        __VA_ARGS__;                                            \
        FINISH(FACTS(name).cycles + extra_cycles);              \
    }
#define LEA(name, ...)                                                    \
    HANDLER(name) {                                                       \
        INDEXED_SWITCH(name, LEA_DONE(name, __VA_ARGS__))                 \
    }
#define CONDITION_RA true
#define CONDITION_RN false
#define CONDITION_HI (!(cc & CC_C) && !(cc & CC_Z))
#define CONDITION_LS ((cc & CC_C) || (cc & CC_Z))
#define CONDITION_CC (!(cc & CC_C))
#define CONDITION_CS (cc & CC_C)
#define CONDITION_NE (!(cc & CC_Z))
#define CONDITION_EQ (cc & CC_Z)
#define CONDITION_VC (!(cc & CC_V))
#define CONDITION_VS (cc & CC_V)
#define CONDITION_PL (!(cc & CC_N))
#define CONDITION_MI (cc & CC_N)
#define CONDITION_GE (!(cc & CC_N) == !(cc & CC_V))
#define CONDITION_LT (!(cc & CC_N) != !(cc & CC_V))
#define CONDITION_GT (!(cc & CC_Z) && !(cc & CC_N) == !(cc & CC_V))
#define CONDITION_LE ((cc & CC_Z) || !(cc & CC_N) != !(cc & CC_V))
#define SHORT_BRANCH(name, condition)                                  \
    HANDLER(name) {                                                    \
        if (condition) {                                               \
            pc = (pc + 2 + signed_byte(mem[pc + 1])) & 0xFFFF;         \
            TRANSFER(FACTS(name).cycles);                              \
        }                                                              \
        pc += 2;                                                       \
        FINISH(FACTS(name).cycles);                                    \
    }
// A taken long branch costs one cycle more.
#define LONG_BRANCH(name, condition)                                   \
    HANDLER(name) {                                                    \
        if (condition) {                                               \
            pc = (pc + 4 + word_at(mem, pc + 2)) & 0xFFFF;             \
            TRANSFER(FACTS(name).cycles + 1);                          \
        }                                                              \
        pc += 4;                                                       \
        FINISH(FACTS(name).cycles);                                    \
    }
// PC first ($80) down to CC ($01), as push_registers stacks them; `other` is
// the stack pointer that bit $40 names.
#define PUSH_BYTE(value) mem[--sp] = static_cast<uint8_t>(value)
#define PUSH_WORD(value)      \
    do {                      \
        PUSH_BYTE(value);     \
        PUSH_BYTE((value) >> 8); \
    } while (0)
#define PUSH(name, sp_reg, other)                                           \
    HANDLER(name) {                                                         \
        const unsigned mask = mem[pc + 1];                                  \
        if (static_cast<uint16_t>(sp_reg - MOST_STACKED_BYTES) >= plain_push_bound) goto slow; \
        pc += 2;                                                            \
        unsigned sp = sp_reg;                                               \
        if (mask & 0x80) PUSH_WORD(pc);                                     \
        if (mask & 0x40) PUSH_WORD(other);                                  \
        if (mask & 0x20) PUSH_WORD(y);                                      \
        if (mask & 0x10) PUSH_WORD(x);                                      \
        if (mask & 0x08) PUSH_BYTE(machine.dp);                             \
        if (mask & 0x04) PUSH_BYTE(d);                                      \
        if (mask & 0x02) PUSH_BYTE(d >> 8);                                 \
        if (mask & 0x01) PUSH_BYTE(cc);                                     \
        sp_reg = sp;                                                        \
        FINISH(FACTS(name).cycles + stacked_bytes.bytes[mask]);                   \
    }
#define PULL_BYTE(reg) reg = mem[sp++]
#define PULL_WORD(reg)                      \
    do {                                    \
        reg = word_at(mem, sp);             \
        sp += 2;                            \
    } while (0)
#define PULL(name, sp_reg, other)                                 \
    HANDLER(name) {                                               \
        const unsigned mask = mem[pc + 1];                        \
        if (sp_reg >= plain_pull_bound) goto slow;                \
        pc += 2;                                                  \
        unsigned sp = sp_reg;                                     \
        if (mask & 0x01) PULL_BYTE(cc);                           \
        if (mask & 0x02) d = (d & 0xFF) | mem[sp++] << 8;         \
        if (mask & 0x04) d = (d & 0xFF00) | mem[sp++];            \
        if (mask & 0x08) PULL_BYTE(machine.dp);                   \
        if (mask & 0x10) PULL_WORD(x);                            \
        if (mask & 0x20) PULL_WORD(y);                            \
        if (mask & 0x40) PULL_WORD(other);                        \
        if (mask & 0x80) PULL_WORD(pc);                           \
        sp_reg = sp;                                              \
        if (mask & 0x80) TRANSFER(FACTS(name).cycles + stacked_bytes.bytes[mask]); \
        FINISH(FACTS(name).cycles + stacked_bytes.bytes[mask]);         \
    }

    LOAD_REGISTERS();
    goto slow;

#ifdef MORVA_SWITCH_DISPATCH
dispatch:
    switch (handler) {
#else
    {
#endif
        HANDLER(slow) goto slow;
        HANDLER(page1) DISPATCH(1, mem[pc + 1]);
        HANDLER(page2) DISPATCH(2, mem[pc + 1]);
        IMMEDIATE(suba_imm, Access::read8, FINISH, A_SET(alu8<set>(sub8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(cmpa_imm, Access::read8, FINISH, alu8<set>(sub8, A_GET, mem[ea], cc, tables));
        IMMEDIATE(sbca_imm, Access::read8, FINISH, A_SET(alu8<set>(sbc8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(anda_imm, Access::read8, FINISH, A_SET(alu8<set>(and8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(bita_imm, Access::read8, FINISH, alu8<set>(and8, A_GET, mem[ea], cc, tables));
        IMMEDIATE(lda_imm, Access::read8, FINISH, A_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        IMMEDIATE(eora_imm, Access::read8, FINISH, A_SET(alu8<set>(eor8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(adca_imm, Access::read8, FINISH, A_SET(alu8<set>(adc8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(ora_imm, Access::read8, FINISH, A_SET(alu8<set>(or8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(adda_imm, Access::read8, FINISH, A_SET(alu8<set>(add8, A_GET, mem[ea], cc, tables)));
        DIRECT(suba_dir, Access::read8, FINISH, A_SET(alu8<set>(sub8, A_GET, mem[ea], cc, tables)));
        DIRECT(cmpa_dir, Access::read8, FINISH, alu8<set>(sub8, A_GET, mem[ea], cc, tables));
        DIRECT(sbca_dir, Access::read8, FINISH, A_SET(alu8<set>(sbc8, A_GET, mem[ea], cc, tables)));
        DIRECT(anda_dir, Access::read8, FINISH, A_SET(alu8<set>(and8, A_GET, mem[ea], cc, tables)));
        DIRECT(bita_dir, Access::read8, FINISH, alu8<set>(and8, A_GET, mem[ea], cc, tables));
        DIRECT(lda_dir, Access::read8, FINISH, A_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        DIRECT(sta_dir, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(A_GET); alu8<set>(tst8, A_GET, 0, cc, tables));
        DIRECT(eora_dir, Access::read8, FINISH, A_SET(alu8<set>(eor8, A_GET, mem[ea], cc, tables)));
        DIRECT(adca_dir, Access::read8, FINISH, A_SET(alu8<set>(adc8, A_GET, mem[ea], cc, tables)));
        DIRECT(ora_dir, Access::read8, FINISH, A_SET(alu8<set>(or8, A_GET, mem[ea], cc, tables)));
        DIRECT(adda_dir, Access::read8, FINISH, A_SET(alu8<set>(add8, A_GET, mem[ea], cc, tables)));
        INDEXED(suba_idx, Access::read8, FINISH, A_SET(alu8<set>(sub8, A_GET, mem[ea], cc, tables)));
        INDEXED(cmpa_idx, Access::read8, FINISH, alu8<set>(sub8, A_GET, mem[ea], cc, tables));
        INDEXED(sbca_idx, Access::read8, FINISH, A_SET(alu8<set>(sbc8, A_GET, mem[ea], cc, tables)));
        INDEXED(anda_idx, Access::read8, FINISH, A_SET(alu8<set>(and8, A_GET, mem[ea], cc, tables)));
        INDEXED(bita_idx, Access::read8, FINISH, alu8<set>(and8, A_GET, mem[ea], cc, tables));
        INDEXED(lda_idx, Access::read8, FINISH, A_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        INDEXED(sta_idx, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(A_GET); alu8<set>(tst8, A_GET, 0, cc, tables));
        INDEXED(eora_idx, Access::read8, FINISH, A_SET(alu8<set>(eor8, A_GET, mem[ea], cc, tables)));
        INDEXED(adca_idx, Access::read8, FINISH, A_SET(alu8<set>(adc8, A_GET, mem[ea], cc, tables)));
        INDEXED(ora_idx, Access::read8, FINISH, A_SET(alu8<set>(or8, A_GET, mem[ea], cc, tables)));
        INDEXED(adda_idx, Access::read8, FINISH, A_SET(alu8<set>(add8, A_GET, mem[ea], cc, tables)));
        EXTENDED(suba_ext, Access::read8, FINISH, A_SET(alu8<set>(sub8, A_GET, mem[ea], cc, tables)));
        EXTENDED(cmpa_ext, Access::read8, FINISH, alu8<set>(sub8, A_GET, mem[ea], cc, tables));
        EXTENDED(sbca_ext, Access::read8, FINISH, A_SET(alu8<set>(sbc8, A_GET, mem[ea], cc, tables)));
        EXTENDED(anda_ext, Access::read8, FINISH, A_SET(alu8<set>(and8, A_GET, mem[ea], cc, tables)));
        EXTENDED(bita_ext, Access::read8, FINISH, alu8<set>(and8, A_GET, mem[ea], cc, tables));
        EXTENDED(lda_ext, Access::read8, FINISH, A_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        EXTENDED(sta_ext, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(A_GET); alu8<set>(tst8, A_GET, 0, cc, tables));
        EXTENDED(eora_ext, Access::read8, FINISH, A_SET(alu8<set>(eor8, A_GET, mem[ea], cc, tables)));
        EXTENDED(adca_ext, Access::read8, FINISH, A_SET(alu8<set>(adc8, A_GET, mem[ea], cc, tables)));
        EXTENDED(ora_ext, Access::read8, FINISH, A_SET(alu8<set>(or8, A_GET, mem[ea], cc, tables)));
        EXTENDED(adda_ext, Access::read8, FINISH, A_SET(alu8<set>(add8, A_GET, mem[ea], cc, tables)));
        IMMEDIATE(subb_imm, Access::read8, FINISH, B_SET(alu8<set>(sub8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(cmpb_imm, Access::read8, FINISH, alu8<set>(sub8, B_GET, mem[ea], cc, tables));
        IMMEDIATE(sbcb_imm, Access::read8, FINISH, B_SET(alu8<set>(sbc8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(andb_imm, Access::read8, FINISH, B_SET(alu8<set>(and8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(bitb_imm, Access::read8, FINISH, alu8<set>(and8, B_GET, mem[ea], cc, tables));
        IMMEDIATE(ldb_imm, Access::read8, FINISH, B_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        IMMEDIATE(eorb_imm, Access::read8, FINISH, B_SET(alu8<set>(eor8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(adcb_imm, Access::read8, FINISH, B_SET(alu8<set>(adc8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(orb_imm, Access::read8, FINISH, B_SET(alu8<set>(or8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(addb_imm, Access::read8, FINISH, B_SET(alu8<set>(add8, B_GET, mem[ea], cc, tables)));
        DIRECT(subb_dir, Access::read8, FINISH, B_SET(alu8<set>(sub8, B_GET, mem[ea], cc, tables)));
        DIRECT(cmpb_dir, Access::read8, FINISH, alu8<set>(sub8, B_GET, mem[ea], cc, tables));
        DIRECT(sbcb_dir, Access::read8, FINISH, B_SET(alu8<set>(sbc8, B_GET, mem[ea], cc, tables)));
        DIRECT(andb_dir, Access::read8, FINISH, B_SET(alu8<set>(and8, B_GET, mem[ea], cc, tables)));
        DIRECT(bitb_dir, Access::read8, FINISH, alu8<set>(and8, B_GET, mem[ea], cc, tables));
        DIRECT(ldb_dir, Access::read8, FINISH, B_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        DIRECT(stb_dir, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(B_GET); alu8<set>(tst8, B_GET, 0, cc, tables));
        DIRECT(eorb_dir, Access::read8, FINISH, B_SET(alu8<set>(eor8, B_GET, mem[ea], cc, tables)));
        DIRECT(adcb_dir, Access::read8, FINISH, B_SET(alu8<set>(adc8, B_GET, mem[ea], cc, tables)));
        DIRECT(orb_dir, Access::read8, FINISH, B_SET(alu8<set>(or8, B_GET, mem[ea], cc, tables)));
        DIRECT(addb_dir, Access::read8, FINISH, B_SET(alu8<set>(add8, B_GET, mem[ea], cc, tables)));
        INDEXED(subb_idx, Access::read8, FINISH, B_SET(alu8<set>(sub8, B_GET, mem[ea], cc, tables)));
        INDEXED(cmpb_idx, Access::read8, FINISH, alu8<set>(sub8, B_GET, mem[ea], cc, tables));
        INDEXED(sbcb_idx, Access::read8, FINISH, B_SET(alu8<set>(sbc8, B_GET, mem[ea], cc, tables)));
        INDEXED(andb_idx, Access::read8, FINISH, B_SET(alu8<set>(and8, B_GET, mem[ea], cc, tables)));
        INDEXED(bitb_idx, Access::read8, FINISH, alu8<set>(and8, B_GET, mem[ea], cc, tables));
        INDEXED(ldb_idx, Access::read8, FINISH, B_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        INDEXED(stb_idx, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(B_GET); alu8<set>(tst8, B_GET, 0, cc, tables));
        INDEXED(eorb_idx, Access::read8, FINISH, B_SET(alu8<set>(eor8, B_GET, mem[ea], cc, tables)));
        INDEXED(adcb_idx, Access::read8, FINISH, B_SET(alu8<set>(adc8, B_GET, mem[ea], cc, tables)));
        INDEXED(orb_idx, Access::read8, FINISH, B_SET(alu8<set>(or8, B_GET, mem[ea], cc, tables)));
        INDEXED(addb_idx, Access::read8, FINISH, B_SET(alu8<set>(add8, B_GET, mem[ea], cc, tables)));
        EXTENDED(subb_ext, Access::read8, FINISH, B_SET(alu8<set>(sub8, B_GET, mem[ea], cc, tables)));
        EXTENDED(cmpb_ext, Access::read8, FINISH, alu8<set>(sub8, B_GET, mem[ea], cc, tables));
        EXTENDED(sbcb_ext, Access::read8, FINISH, B_SET(alu8<set>(sbc8, B_GET, mem[ea], cc, tables)));
        EXTENDED(andb_ext, Access::read8, FINISH, B_SET(alu8<set>(and8, B_GET, mem[ea], cc, tables)));
        EXTENDED(bitb_ext, Access::read8, FINISH, alu8<set>(and8, B_GET, mem[ea], cc, tables));
        EXTENDED(ldb_ext, Access::read8, FINISH, B_SET(alu8<set>(tst8, mem[ea], 0, cc, tables)));
        EXTENDED(stb_ext, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(B_GET); alu8<set>(tst8, B_GET, 0, cc, tables));
        EXTENDED(eorb_ext, Access::read8, FINISH, B_SET(alu8<set>(eor8, B_GET, mem[ea], cc, tables)));
        EXTENDED(adcb_ext, Access::read8, FINISH, B_SET(alu8<set>(adc8, B_GET, mem[ea], cc, tables)));
        EXTENDED(orb_ext, Access::read8, FINISH, B_SET(alu8<set>(or8, B_GET, mem[ea], cc, tables)));
        EXTENDED(addb_ext, Access::read8, FINISH, B_SET(alu8<set>(add8, B_GET, mem[ea], cc, tables)));
        IMMEDIATE(subd_imm, Access::read16, FINISH, d = (alu16<set>(sub16, d, word_at(mem, ea), cc, tables)));
        DIRECT(subd_dir, Access::read16, FINISH, d = (alu16<set>(sub16, d, word_at(mem, ea), cc, tables)));
        INDEXED(subd_idx, Access::read16, FINISH, d = (alu16<set>(sub16, d, word_at(mem, ea), cc, tables)));
        EXTENDED(subd_ext, Access::read16, FINISH, d = (alu16<set>(sub16, d, word_at(mem, ea), cc, tables)));
        IMMEDIATE(cmpx_imm, Access::read16, FINISH, alu16<set>(sub16, x, word_at(mem, ea), cc, tables));
        DIRECT(cmpx_dir, Access::read16, FINISH, alu16<set>(sub16, x, word_at(mem, ea), cc, tables));
        INDEXED(cmpx_idx, Access::read16, FINISH, alu16<set>(sub16, x, word_at(mem, ea), cc, tables));
        EXTENDED(cmpx_ext, Access::read16, FINISH, alu16<set>(sub16, x, word_at(mem, ea), cc, tables));
        IMMEDIATE(ldx_imm, Access::read16, FINISH, X_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(ldx_dir, Access::read16, FINISH, X_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        INDEXED(ldx_idx, Access::read16, FINISH, X_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        EXTENDED(ldx_ext, Access::read16, FINISH, X_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(stx_dir, Access::write16, FINISH, STORE_WORD(x));
        INDEXED(stx_idx, Access::write16, FINISH, STORE_WORD(x));
        EXTENDED(stx_ext, Access::write16, FINISH, STORE_WORD(x));
        IMMEDIATE(addd_imm, Access::read16, FINISH, d = (alu16<set>(add16, d, word_at(mem, ea), cc, tables)));
        DIRECT(addd_dir, Access::read16, FINISH, d = (alu16<set>(add16, d, word_at(mem, ea), cc, tables)));
        INDEXED(addd_idx, Access::read16, FINISH, d = (alu16<set>(add16, d, word_at(mem, ea), cc, tables)));
        EXTENDED(addd_ext, Access::read16, FINISH, d = (alu16<set>(add16, d, word_at(mem, ea), cc, tables)));
        IMMEDIATE(ldd_imm, Access::read16, FINISH, d = (alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(ldd_dir, Access::read16, FINISH, d = (alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        INDEXED(ldd_idx, Access::read16, FINISH, d = (alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        EXTENDED(ldd_ext, Access::read16, FINISH, d = (alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(std_dir, Access::write16, FINISH, STORE_WORD(d));
        INDEXED(std_idx, Access::write16, FINISH, STORE_WORD(d));
        EXTENDED(std_ext, Access::write16, FINISH, STORE_WORD(d));
        IMMEDIATE(ldu_imm, Access::read16, FINISH, U_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(ldu_dir, Access::read16, FINISH, U_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        INDEXED(ldu_idx, Access::read16, FINISH, U_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        EXTENDED(ldu_ext, Access::read16, FINISH, U_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(stu_dir, Access::write16, FINISH, STORE_WORD(u));
        INDEXED(stu_idx, Access::write16, FINISH, STORE_WORD(u));
        EXTENDED(stu_ext, Access::write16, FINISH, STORE_WORD(u));
        IMMEDIATE(cmpd_imm, Access::read16, FINISH, alu16<set>(sub16, d, word_at(mem, ea), cc, tables));
        DIRECT(cmpd_dir, Access::read16, FINISH, alu16<set>(sub16, d, word_at(mem, ea), cc, tables));
        EXTENDED(cmpd_ext, Access::read16, FINISH, alu16<set>(sub16, d, word_at(mem, ea), cc, tables));
        IMMEDIATE(cmpy_imm, Access::read16, FINISH, alu16<set>(sub16, y, word_at(mem, ea), cc, tables));
        DIRECT(cmpy_dir, Access::read16, FINISH, alu16<set>(sub16, y, word_at(mem, ea), cc, tables));
        EXTENDED(cmpy_ext, Access::read16, FINISH, alu16<set>(sub16, y, word_at(mem, ea), cc, tables));
        IMMEDIATE(ldy_imm, Access::read16, FINISH, Y_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(ldy_dir, Access::read16, FINISH, Y_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        EXTENDED(ldy_ext, Access::read16, FINISH, Y_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(sty_dir, Access::write16, FINISH, STORE_WORD(y));
        EXTENDED(sty_ext, Access::write16, FINISH, STORE_WORD(y));
        IMMEDIATE(lds_imm, Access::read16, FINISH, S_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(lds_dir, Access::read16, FINISH, S_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        EXTENDED(lds_ext, Access::read16, FINISH, S_SET(alu16<set>(tst16, word_at(mem, ea), 0, cc, tables)));
        DIRECT(sts_dir, Access::write16, FINISH, STORE_WORD(s));
        EXTENDED(sts_ext, Access::write16, FINISH, STORE_WORD(s));
        IMMEDIATE(cmpu_imm, Access::read16, FINISH, alu16<set>(sub16, u, word_at(mem, ea), cc, tables));
        DIRECT(cmpu_dir, Access::read16, FINISH, alu16<set>(sub16, u, word_at(mem, ea), cc, tables));
        EXTENDED(cmpu_ext, Access::read16, FINISH, alu16<set>(sub16, u, word_at(mem, ea), cc, tables));
        IMMEDIATE(cmps_imm, Access::read16, FINISH, alu16<set>(sub16, s, word_at(mem, ea), cc, tables));
        DIRECT(cmps_dir, Access::read16, FINISH, alu16<set>(sub16, s, word_at(mem, ea), cc, tables));
        EXTENDED(cmps_ext, Access::read16, FINISH, alu16<set>(sub16, s, word_at(mem, ea), cc, tables));
        DIRECT(neg_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(neg8, mem[ea], 0, cc, tables)));
        DIRECT(com_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(com8, mem[ea], 0, cc, tables)));
        DIRECT(lsr_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(lsr8, mem[ea], 0, cc, tables)));
        DIRECT(ror_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(ror8, mem[ea], 0, cc, tables)));
        DIRECT(asl_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(asl8, mem[ea], 0, cc, tables)));
        DIRECT(rol_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(rol8, mem[ea], 0, cc, tables)));
        DIRECT(dec_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(dec8, mem[ea], 0, cc, tables)));
        DIRECT(inc_dir, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(inc8, mem[ea], 0, cc, tables)));
        DIRECT(tst_dir, Access::read8, FINISH, alu8<set>(tst8, mem[ea], 0, cc, tables));
        DIRECT(jmp_dir, Access::none, TRANSFER, pc = ea);
        DIRECT(clr_dir, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(clr8, 0, 0, cc, tables)));
        INDEXED(neg_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(neg8, mem[ea], 0, cc, tables)));
        INDEXED(com_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(com8, mem[ea], 0, cc, tables)));
        INDEXED(lsr_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(lsr8, mem[ea], 0, cc, tables)));
        INDEXED(ror_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(ror8, mem[ea], 0, cc, tables)));
        INDEXED(asl_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(asl8, mem[ea], 0, cc, tables)));
        INDEXED(rol_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(rol8, mem[ea], 0, cc, tables)));
        INDEXED(dec_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(dec8, mem[ea], 0, cc, tables)));
        INDEXED(inc_idx, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(inc8, mem[ea], 0, cc, tables)));
        INDEXED(tst_idx, Access::read8, FINISH, alu8<set>(tst8, mem[ea], 0, cc, tables));
        INDEXED(jmp_idx, Access::none, TRANSFER, pc = ea);
        INDEXED(clr_idx, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(clr8, 0, 0, cc, tables)));
        EXTENDED(neg_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(neg8, mem[ea], 0, cc, tables)));
        EXTENDED(com_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(com8, mem[ea], 0, cc, tables)));
        EXTENDED(lsr_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(lsr8, mem[ea], 0, cc, tables)));
        EXTENDED(ror_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(ror8, mem[ea], 0, cc, tables)));
        EXTENDED(asl_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(asl8, mem[ea], 0, cc, tables)));
        EXTENDED(rol_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(rol8, mem[ea], 0, cc, tables)));
        EXTENDED(dec_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(dec8, mem[ea], 0, cc, tables)));
        EXTENDED(inc_ext, Access::modify8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(inc8, mem[ea], 0, cc, tables)));
        EXTENDED(tst_ext, Access::read8, FINISH, alu8<set>(tst8, mem[ea], 0, cc, tables));
        EXTENDED(jmp_ext, Access::none, TRANSFER, pc = ea);
        EXTENDED(clr_ext, Access::write8, FINISH, mem[ea] = static_cast<uint8_t>(alu8<set>(clr8, 0, 0, cc, tables)));
        INHERENT(nega, A_SET(alu8<set>(neg8, A_GET, 0, cc, tables)));
        INHERENT(coma, A_SET(alu8<set>(com8, A_GET, 0, cc, tables)));
        INHERENT(lsra, A_SET(alu8<set>(lsr8, A_GET, 0, cc, tables)));
        INHERENT(rora, A_SET(alu8<set>(ror8, A_GET, 0, cc, tables)));
        INHERENT(asla, A_SET(alu8<set>(asl8, A_GET, 0, cc, tables)));
        INHERENT(rola, A_SET(alu8<set>(rol8, A_GET, 0, cc, tables)));
        INHERENT(deca, A_SET(alu8<set>(dec8, A_GET, 0, cc, tables)));
        INHERENT(inca, A_SET(alu8<set>(inc8, A_GET, 0, cc, tables)));
        INHERENT(tsta, A_SET(alu8<set>(tst8, A_GET, 0, cc, tables)));
        INHERENT(clra, A_SET(alu8<set>(clr8, A_GET, 0, cc, tables)));
        INHERENT(negb, B_SET(alu8<set>(neg8, B_GET, 0, cc, tables)));
        INHERENT(comb, B_SET(alu8<set>(com8, B_GET, 0, cc, tables)));
        INHERENT(lsrb, B_SET(alu8<set>(lsr8, B_GET, 0, cc, tables)));
        INHERENT(rorb, B_SET(alu8<set>(ror8, B_GET, 0, cc, tables)));
        INHERENT(aslb, B_SET(alu8<set>(asl8, B_GET, 0, cc, tables)));
        INHERENT(rolb, B_SET(alu8<set>(rol8, B_GET, 0, cc, tables)));
        INHERENT(decb, B_SET(alu8<set>(dec8, B_GET, 0, cc, tables)));
        INHERENT(incb, B_SET(alu8<set>(inc8, B_GET, 0, cc, tables)));
        INHERENT(tstb, B_SET(alu8<set>(tst8, B_GET, 0, cc, tables)));
        INHERENT(clrb, B_SET(alu8<set>(clr8, B_GET, 0, cc, tables)));
        SHORT_BRANCH(bra, CONDITION_RA);
        SHORT_BRANCH(brn, CONDITION_RN);
        SHORT_BRANCH(bhi, CONDITION_HI);
        SHORT_BRANCH(bls, CONDITION_LS);
        SHORT_BRANCH(bcc, CONDITION_CC);
        SHORT_BRANCH(bcs, CONDITION_CS);
        SHORT_BRANCH(bne, CONDITION_NE);
        SHORT_BRANCH(beq, CONDITION_EQ);
        SHORT_BRANCH(bvc, CONDITION_VC);
        SHORT_BRANCH(bvs, CONDITION_VS);
        SHORT_BRANCH(bpl, CONDITION_PL);
        SHORT_BRANCH(bmi, CONDITION_MI);
        SHORT_BRANCH(bge, CONDITION_GE);
        SHORT_BRANCH(blt, CONDITION_LT);
        SHORT_BRANCH(bgt, CONDITION_GT);
        SHORT_BRANCH(ble, CONDITION_LE);
        LONG_BRANCH(lbrn, CONDITION_RN);
        LONG_BRANCH(lbhi, CONDITION_HI);
        LONG_BRANCH(lbls, CONDITION_LS);
        LONG_BRANCH(lbcc, CONDITION_CC);
        LONG_BRANCH(lbcs, CONDITION_CS);
        LONG_BRANCH(lbne, CONDITION_NE);
        LONG_BRANCH(lbeq, CONDITION_EQ);
        LONG_BRANCH(lbvc, CONDITION_VC);
        LONG_BRANCH(lbvs, CONDITION_VS);
        LONG_BRANCH(lbpl, CONDITION_PL);
        LONG_BRANCH(lbmi, CONDITION_MI);
        LONG_BRANCH(lbge, CONDITION_GE);
        LONG_BRANCH(lblt, CONDITION_LT);
        LONG_BRANCH(lbgt, CONDITION_GT);
        LONG_BRANCH(lble, CONDITION_LE);

        INHERENT(nop, (void)0);
        INHERENT(sex, d = (d & 0x80 ? 0xFF00 : 0) | (d & 0xFF);
                 if constexpr (published) cc = (cc & ~unsigned(CC_N | CC_Z)) | nz16(d);
                 else alu16<set>(tst16, d, 0, cc, tables));
        INHERENT(abx, x = (x + (d & 0xFF)) & 0xFFFF);
        INHERENT(mul, d = alu8<set>(mul8, d >> 8, d & 0xFF, cc, tables));
        IMMEDIATE(orcc, Access::none, FINISH, cc |= mem[ea]);
        IMMEDIATE(andcc, Access::none, FINISH, cc &= mem[ea]);
        LEA(leax, x = ea; if constexpr (published) cc = (cc & ~unsigned(CC_Z)) | (((ea - 1) >> 14) & CC_Z));
        LEA(leay, y = ea; if constexpr (published) cc = (cc & ~unsigned(CC_Z)) | (((ea - 1) >> 14) & CC_Z));
        LEA(leas, s = ea);
        LEA(leau, u = ea);
        HANDLER(tfr) {
            const unsigned codes = mem[pc + 1];
            if (published && !same_size_codes.of[codes]) goto slow;
            pc += 2;
            unsigned value;
            GET_BY_CODE(codes >> 4, value);
            SET_BY_CODE(codes & 0x0F, value);
            if ((codes & 0x0F) == 5) TRANSFER(FACTS(tfr).cycles);
            FINISH(FACTS(tfr).cycles);
        }
        HANDLER(exg) {
            const unsigned codes = mem[pc + 1];
            if (published && !same_size_codes.of[codes]) goto slow;
            pc += 2;
            unsigned first, second;
            GET_BY_CODE(codes >> 4, first);
            GET_BY_CODE(codes & 0x0F, second);
            SET_BY_CODE(codes & 0x0F, first);
            SET_BY_CODE(codes >> 4, second);
            if ((codes & 0x0F) == 5 || (codes >> 4) == 5) TRANSFER(FACTS(exg).cycles);
            FINISH(FACTS(exg).cycles);
        }
        PUSH(pshs, s, u);
        PUSH(pshu, u, s);
        PULL(puls, s, u);
        PULL(pulu, u, s);
        HANDLER(rts) {
            if (s >= word_read_limit) goto slow;
            pc = word_at(mem, s);
            s = (s + 2) & 0xFFFF;
            TRANSFER(FACTS(rts).cycles);
        }
        HANDLER(bsr) {
            // The push comes first: it may overwrite the offset.
            if (!RETURN_ADDRESS_FITS) goto slow;
            PUSH_RETURN_ADDRESS(pc + 2);
            pc = (pc + 2 + signed_byte(mem[pc + 1])) & 0xFFFF;
            TRANSFER(FACTS(bsr).cycles);
        }
        HANDLER(lbsr) {
            if (!RETURN_ADDRESS_FITS) goto slow;
            PUSH_RETURN_ADDRESS(pc + 3);
            pc = (pc + 3 + word_at(mem, pc + 1)) & 0xFFFF;
            TRANSFER(FACTS(lbsr).cycles);
        }
        HANDLER(lbra) {
            pc = (pc + 3 + word_at(mem, pc + 1)) & 0xFFFF;
            TRANSFER(FACTS(lbra).cycles);
        }
        HANDLER(jsr_dir) {
            if (!RETURN_ADDRESS_FITS) goto slow;
            const unsigned target = machine.dp << 8 | mem[pc + 1];
            PUSH_RETURN_ADDRESS(pc + 2);
            pc = target;
            TRANSFER(FACTS(jsr_dir).cycles);
        }
        HANDLER(jsr_ext) {
            if (!RETURN_ADDRESS_FITS) goto slow;
            const unsigned target = word_at(mem, pc + 1);
            PUSH_RETURN_ADDRESS(pc + 3);
            pc = target;
            TRANSFER(FACTS(jsr_ext).cycles);
        }

    }

at_stop:
    if (!breakpoints.contains(static_cast<uint16_t>(pc))) goto slow;
    STORE_REGISTERS();
    return steps.stop({.kind = SessionStop::breakpoint, .pc = static_cast<uint16_t>(pc)});

at_limit:
    STORE_REGISTERS();
    if (auto stop = steps.stop_after_instruction(false)) return *stop;
    return steps.stop({.kind = SessionStop::limit, .pc = static_cast<uint16_t>(pc)});

poll:
    if constexpr (FrontEnd::poll_cycles != 0) {
        deadline = total + FrontEnd::poll_cycles;
        budget = static_cast<int32_t>(FrontEnd::poll_cycles);
        if (front_end.poll()) {
            STORE_REGISTERS();
            if (auto stop = steps.stop_after_instruction(true)) return *stop;
        }
    }
    NEXT;

undo_indexed:
    switch (moved_postbyte) {
#define MORVA_UNDO_MOVE(base, reg)                            \
    case base + 0x80: reg = (reg - 1) & 0xFFFF; break;        \
    case base + 0x81: reg = (reg - 2) & 0xFFFF; break;        \
    case base + 0x82: reg = (reg + 1) & 0xFFFF; break;        \
    case base + 0x83: reg = (reg + 2) & 0xFFFF; break;
        MORVA_UNDO_MOVE(0x00, x)
        MORVA_UNDO_MOVE(0x20, y)
        MORVA_UNDO_MOVE(0x40, u)
        MORVA_UNDO_MOVE(0x60, s)
#undef MORVA_UNDO_MOVE
        default: break;
    }
    goto slow;

slow:
    STORE_REGISTERS();
    if (auto stop = steps.step()) return *stop;
    LOAD_REGISTERS();
    NEXT;

#undef LOAD_REGISTERS
#undef STORE_REGISTERS
#undef GET_BY_CODE
#undef SET_BY_CODE
#undef RETURN_ADDRESS_FITS
#undef PUSH_RETURN_ADDRESS
#undef FACTS
#undef OPERAND_AT
#undef A_GET
#undef B_GET
#undef A_SET
#undef B_SET
#undef X_SET
#undef Y_SET
#undef U_SET
#undef S_SET
#undef STORE_WORD
#undef HANDLER
#undef DISPATCH
#undef NEXT
#undef COUNT
#undef FINISH
#undef TRANSFER
#undef INHERENT
#undef IMMEDIATE
#undef DIRECT
#undef EXTENDED
#undef OFFSET5_CASES
#undef INDEXED_CASES
#undef SLOW_FORM_CASES
#undef INDEXED_SWITCH
#undef LEA_DONE
#undef LEA
#undef INDEXED
#undef CONDITION_RA
#undef CONDITION_RN
#undef CONDITION_HI
#undef CONDITION_LS
#undef CONDITION_CC
#undef CONDITION_CS
#undef CONDITION_NE
#undef CONDITION_EQ
#undef CONDITION_VC
#undef CONDITION_VS
#undef CONDITION_PL
#undef CONDITION_MI
#undef CONDITION_GE
#undef CONDITION_LT
#undef CONDITION_GT
#undef CONDITION_LE
#undef SHORT_BRANCH
#undef LONG_BRANCH
#undef PUSH_BYTE
#undef PUSH_WORD
#undef PUSH
#undef PULL_BYTE
#undef PULL_WORD
#undef PULL
}

#ifndef MORVA_SWITCH_DISPATCH
#pragma GCC diagnostic pop
#endif
