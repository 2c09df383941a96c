#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "cpu/alu.h"
#include "cpu/execute.h"
#include "cpu/indexed_forms.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/operation_table.h"
#include "cpu/stack.h"
#include "session/board_run.h"
#include "session/breakpoint_map.h"
#include "session/dispatched_count.h"
#include "session/instruction_counting.h"
#include "session/session_steps.h"
#include "session/session_stop.h"
#include "session/threaded_handlers.h"

// The run loop's fast path. The registers live in locals for the length of a
// run; each opcode key has a handler (threaded_handlers.h) that ends in the
// fetch and dispatch of the next, by computed goto, or through a switch in a
// MORVA_SWITCH_DISPATCH build. A handler is a numbered slot whose code its
// facts choose at compile time: an operation of the operation table applies
// the table's unit to the table's register in its addressing mode, by its
// kind, so that no handler writes out an operation of its own. A handler runs only an instruction whose every
// access lies in plain memory: one that would touch the I/O page, the vectors
// or a watched address (anything from write_limit up), an indexed form
// without a fast case, and every key without a handler go to the slow path,
// which writes the locals back and executes the instruction by the rules of
// SessionSteps, testing the stops the run was given (stops_given), so that
// the loop is compiled once per front end and instruction set. The first
// instruction of a run goes there too, so that the front end has its turn
// after it as before.
//
// One stop byte per address (BreakpointMap::stop_bytes) sends the loop off
// its fast path before a breakpoint or an instruction from BELOW_IO_PAGE up,
// so the handlers read their instruction bytes straight from the image.
//
// A front end that polls (poll_cycles non-zero) has poll() called once the
// cycles run since the last poll reach poll_cycles, looked at on every
// taken branch, jump, call and return; true ends the run as Esc does. Slow
// instructions still give it after_instruction(). Without a cycle total the
// loop still counts its own cycles, for the polls alone. The chip's front end
// (session/board_run.h) names the cycles to each next poll itself, may send
// the loop from a poll to its slow path, and takes every slow instruction
// itself, staying on single steps while the board needs them; so the loop
// runs a board's ticks and interrupts without ending.
//
// No handler reads the I/O page, so a key is latched or taken, and a wait for
// one is noted, only on the slow path, where SessionSteps looks.
//
// A run given the counting stops (coverage, profile) chooses at its entry a
// first page whose every entry is the counting stub of those stops; a run
// without them dispatches exactly as before, and its slow path's step counts
// nothing, as before. The stub notes the instruction at pc (dispatched_count:
// coverage at once, the profile in a trace counted when the run stops) and
// then dispatches through the handlers' own first page. Each instruction the
// run tries is noted once, before it runs:
//   - by its stub, whether its handler runs it or gives up on it (a goto
//     slow, undo_indexed) and leaves it to the step. On such a run only a
//     breakpoint keeps its stop byte, so every other instruction reaches its
//     stub, which sends one outside plain memory to the step itself, after
//     noting it;
//   - as the run begins, for the run's first instruction, which goes to the
//     step from the loop's entry.
// The step takes back the note of an instruction it refuses (an unrecognised
// opcode that ends the run, a refused SYNC), and a stop counts the trace
// (SessionSteps::stop), after the locals are written back. A stub that fills
// the trace has it counted but for its own instruction, at trace_full, and
// leaves that instruction to the step.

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

// What an operation of the table does to its operand, for the test that
// it stays in plain memory.
constexpr Access access_of(OperationKind kind) {
    switch (kind) {
        case OperationKind::byte_arithmetic:
        case OperationKind::byte_compare:
        case OperationKind::load_byte:
        case OperationKind::test_memory: return Access::read8;
        case OperationKind::store_byte:
        case OperationKind::clear_memory: return Access::write8;
        case OperationKind::modify_memory: return Access::modify8;
        case OperationKind::word_arithmetic:
        case OperationKind::word_compare:
        case OperationKind::load_word: return Access::read16;
        case OperationKind::store_word: return Access::write16;
        case OperationKind::jump:
        case OperationKind::jump_to_subroutine: return Access::none;
    }
    return Access::none;
}

// The handlers' facts as a value that depends on the loop's set, so that
// the compiler looks into each handler's code only for the shape it has.
template <InstructionSet>
inline constexpr const auto& handler_facts_in = handler_facts;

// Cycles from the start of a run, or from a poll, to the next poll.
template <class FrontEnd>
uint32_t poll_interval_of(const FrontEnd& front_end) {
    if constexpr (RunsTheChip<FrontEnd>)
        return front_end.poll_interval();
    else
        return FrontEnd::poll_cycles;
}

}  // namespace threaded


#ifndef MORVA_SWITCH_DISPATCH
// Computed goto and label addresses are GCC and Clang extensions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

// The loop over steps, which test the stops the run was given.
template <class FrontEnd, const DecodingPages& pages>
SessionStop run_threaded_loop(FrontEnd& front_end, const BreakpointMap& breakpoints,
                              SessionSteps<FrontEnd, stops_given, pages>& steps) {
    using namespace threaded;
    constexpr InstructionSet set = set_of<pages>;
    constexpr bool published = set == InstructionSet::datasheet;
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
    uint32_t deadline = total + poll_interval_of(front_end);
    constexpr bool counts_down = FrontEnd::poll_cycles != 0 && !FrontEnd::totals_cycles;
    int32_t budget = static_cast<int32_t>(FrontEnd::poll_cycles);
    unsigned moved_postbyte = 0;  // an indexed instruction's, for undo_indexed

// Macros rather than lambdas from here on: a lambda that took the locals by
// reference would pin them to the stack for the whole loop.
#define LOAD_REGISTERS()                                                             \
    do {                                                                             \
        d = machine.a << 8 | machine.b, cc = machine.cc;                             \
        last_cycles = machine.instruction_cycles;                                    \
        x = machine.x, y = machine.y, u = machine.u, s = machine.s, pc = machine.pc; \
        if constexpr (FrontEnd::totals_cycles) total = steps.total;                  \
        left = steps.left;                                                           \
    } while (0)
#define STORE_REGISTERS()                                                                       \
    do {                                                                                        \
        machine.a = static_cast<uint16_t>(d >> 8), machine.b = static_cast<uint16_t>(d & 0xFF); \
        machine.cc = static_cast<uint16_t>(cc);                                                 \
        machine.x = static_cast<uint16_t>(x), machine.y = static_cast<uint16_t>(y);             \
        machine.u = static_cast<uint16_t>(u), machine.s = static_cast<uint16_t>(s);             \
        machine.pc = static_cast<uint16_t>(pc);                                                 \
        machine.instruction_cycles = static_cast<uint16_t>(last_cycles);                        \
        steps.total = total;                                                                    \
        steps.left = left;                                                                      \
    } while (0)
// TFR and EXG codes as get_register_by_code and set_register_by_code read
// them, on the locals; pc is already past the instruction.
#define GET_BY_CODE(code, out)            \
    switch (code) {                       \
        case 0: out = d; break;           \
        case 1: out = x; break;           \
        case 2: out = y; break;           \
        case 3: out = u; break;           \
        case 4: out = s; break;           \
        case 5: out = pc; break;          \
        case 8: out = d >> 8; break;      \
        case 9: out = d & 0xFF; break;    \
        case 10: out = cc; break;         \
        case 11: out = machine.dp; break; \
        default: out = 0; break;          \
    }
#define SET_BY_CODE(code, value)                     \
    switch (code) {                                  \
        case 0: d = (value); break;                  \
        case 1: x = (value); break;                  \
        case 2: y = (value); break;                  \
        case 3: u = (value); break;                  \
        case 4: s = (value); break;                  \
        case 5: pc = (value); break;                 \
        case 8: A_SET((value) & 0xFF); break;        \
        case 9: B_SET((value) & 0xFF); break;        \
        case 10: cc = (value) & 0xFF; break;         \
        case 11: machine.dp = (value) & 0xFF; break; \
        default: break;                              \
    }
// BSR, LBSR and JSR push two bytes below S.
#define RETURN_ADDRESS_FITS (s >= 2 && s - 1 < write_limit)
#define PUSH_RETURN_ADDRESS(address)                       \
    do {                                                   \
        mem[s - 1] = static_cast<uint8_t>(address);        \
        mem[s - 2] = static_cast<uint8_t>((address) >> 8); \
        s -= 2;                                            \
    } while (0)

#define OPERAND_AT (pc + (h.key > 0xFF ? 2 : 1))
#define A_GET (d >> 8)
#define B_GET (d & 0xFF)
#define A_SET(value) d = (d & 0xFF) | (value) << 8
#define B_SET(value) d = (d & 0xFF00) | (value)
// An operation's register, a constant of the handler, as the locals hold it.
#define REG8(r) ((r) == OperationRegister::a ? A_GET : B_GET)
#define SET_REG8(r, value)                                 \
    do {                                                   \
        if constexpr ((r) == OperationRegister::a)         \
            A_SET(value);                                  \
        else                                               \
            B_SET(value);                                  \
    } while (0)
#define REG16(r)                                                                                             \
    ((r) == OperationRegister::d   ? d                                                                       \
     : (r) == OperationRegister::x ? x                                                                       \
     : (r) == OperationRegister::y ? y                                                                       \
     : (r) == OperationRegister::u ? u                                                                       \
                                   : s)
#define SET_REG16(r, value)                              \
    do {                                                 \
        const unsigned v_ = (value);                     \
        if constexpr ((r) == OperationRegister::d)       \
            d = v_;                                      \
        else if constexpr ((r) == OperationRegister::x)  \
            x = v_;                                      \
        else if constexpr ((r) == OperationRegister::y)  \
            y = v_;                                      \
        else if constexpr ((r) == OperationRegister::u)  \
            u = v_;                                      \
        else                                             \
            s = v_;                                      \
    } while (0)

    // The counts that the run asks for, made as each instruction is
    // dispatched: on a run that counts, every entry of the first page
    // dispatches to the stub that makes them (COUNTING_STUB), and only a
    // breakpoint keeps its stop byte.
    const unsigned counting = dispatched_count.counting();
    if (counting)
        for (unsigned address = 0; address < MEMORY_SIZE; ++address)
            stop_bytes[address] = breakpoints.contains(static_cast<uint16_t>(address));
#ifdef MORVA_SWITCH_DISPATCH
    Handler handler;
    // The first page's handlers, or on a run that counts its stub's number.
    Handler first_page[256];
    if (counting)
        std::fill_n(first_page, 256, static_cast<Handler>(HANDLER_COUNT + counting));
    else
        std::memcpy(first_page, handler_pages.handlers[0], sizeof first_page);
#define HANDLER_LABEL(label, n) case n:
#define DISPATCH(page, key)                                                      \
    do {                                                                         \
        handler = page == 0 ? first_page[key] : handler_pages.handlers[page][key]; \
        goto dispatch;                                                           \
    } while (0)
#define DISPATCH_COUNTED(key)                     \
    do {                                          \
        handler = handler_pages.handlers[0][key]; \
        goto dispatch;                            \
    } while (0)
#else
#define MORVA_SLOT_ADDRESS(a, b, c) &&h_##a##b##c,
    static void* const by_handler[] = {MORVA_HANDLER_SLOTS(MORVA_SLOT_ADDRESS, MORVA_SLOT_ADDRESS, MORVA_SLOT_ADDRESS, MORVA_SLOT_ADDRESS)};
#undef MORVA_SLOT_ADDRESS
    static void* labels[3][256];
    static bool labelled = false;
    if (!labelled) {
        for (unsigned page = 0; page < 3; ++page)
            for (unsigned key = 0; key < 256; ++key) labels[page][key] = by_handler[handler_pages.handlers[page][key]];
        labelled = true;
    }
    // The first page again on the stack, where a dispatch reaches it without
    // first loading the table's address; on a run that counts, the stubs
    // dispatch through the copy in counted_page.
    void* first_page[256];
    void* counted_page[256];
    if (counting) {
        std::fill_n(first_page, 256,
                    counting == coverage_stop ? &&h_counting_coverage
                    : counting == profile_stop ? &&h_counting_profile
                                               : &&h_counting_both);
        std::memcpy(counted_page, labels[0], sizeof counted_page);
    } else {
        std::memcpy(first_page, labels[0], sizeof first_page);
    }
#define HANDLER_LABEL(label, n) h_##label:
#define DISPATCH(page, key) goto*(page == 0 ? first_page[key] : labels[page][key])
#define DISPATCH_COUNTED(key) goto* counted_page[key]
#endif

// The next instruction: off the fast path at a stop byte.
#define NEXT                              \
    do {                                  \
        if (stop_bytes[pc]) goto at_stop; \
        DISPATCH(0, mem[pc]);             \
    } while (0)
// A front end that polls without a cycle total has the cycles left until
// its poll counted down, so that the test after a transfer is the
// subtraction's own sign; any other counts up.
#define COUNT(n)                               \
    do {                                       \
        if constexpr (counts_down)             \
            budget -= static_cast<int32_t>(n); \
        else                                   \
            total += (n);                      \
    } while (0)
// The end of an instruction of n cycles. The count goes straight to a
// global word: a constant store costs no register.
#define ACCOUNT(n)                                                        \
    last_cycles = (n);                                                    \
    COUNT(n);                                                             \
    if (FrontEnd::limited && --left == 0) [[unlikely]] goto at_limit;
#define FINISH(n)   \
    do {            \
        ACCOUNT(n); \
        NEXT;       \
    } while (0)
// The same after a transfer of control, where the front end may be due a poll.
#define TRANSFER(n)                                                                                  \
    do {                                                                                             \
        ACCOUNT(n);                                                                                  \
        if (counts_down ? budget <= 0                                                                \
                        : FrontEnd::poll_cycles != 0 && static_cast<int32_t>(total - deadline) >= 0) \
            [[unlikely]]                                                                             \
            goto poll;                                                                               \
        NEXT;                                                                                        \
    } while (0)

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
// A row of indexed_forms by the postbyte's low four bits.
#define INDEXED_FORM(low) indexed_forms[low]
// The 5-bit offset is offset5_of's shift written out: through the call the
// compiler builds a larger switch.
#define INDEXED_CASES(base, reg, then)                                                                          \
    OFFSET5_CASES(base):                                                                                        \
        ea = (reg + (static_cast<int32_t>(postbyte << 27) >> 27)) & 0xFFFF, extra_cycles = offset5_form.cycles; \
        then;                                                                                                   \
    case base + 0x80:                                                                                           \
        ea = reg, reg = (reg + INDEXED_FORM(0x0).step) & 0xFFFF, extra_cycles = INDEXED_FORM(0x0).cycles;       \
        then;                                                                                                   \
    case base + 0x81:                                                                                           \
        ea = reg, reg = (reg + INDEXED_FORM(0x1).step) & 0xFFFF, extra_cycles = INDEXED_FORM(0x1).cycles;       \
        then;                                                                                                   \
    case base + 0x82:                                                                                           \
        ea = reg = (reg + INDEXED_FORM(0x2).step) & 0xFFFF, extra_cycles = INDEXED_FORM(0x2).cycles;            \
        then;                                                                                                   \
    case base + 0x83:                                                                                           \
        ea = reg = (reg + INDEXED_FORM(0x3).step) & 0xFFFF, extra_cycles = INDEXED_FORM(0x3).cycles;            \
        then;                                                                                                   \
    case base + 0x84: ea = reg, extra_cycles = INDEXED_FORM(0x4).cycles; then;                                  \
    case base + 0x85:                                                                                           \
        ea = (reg + signed_byte(d & 0xFF)) & 0xFFFF, extra_cycles = INDEXED_FORM(0x5).cycles;                   \
        then;                                                                                                   \
    case base + 0x86:                                                                                           \
        ea = (reg + signed_byte(d >> 8)) & 0xFFFF, extra_cycles = INDEXED_FORM(0x6).cycles;                     \
        then;                                                                                                   \
    case base + 0x88:                                                                                           \
        ea = (reg + signed_byte(mem[offset_at])) & 0xFFFF, offset_bytes = INDEXED_FORM(0x8).offset_bytes,       \
        extra_cycles = INDEXED_FORM(0x8).cycles;                                                                \
        then;                                                                                                   \
    case base + 0x89:                                                                                           \
        ea = (reg + word_at(mem, offset_at)) & 0xFFFF, offset_bytes = INDEXED_FORM(0x9).offset_bytes,           \
        extra_cycles = INDEXED_FORM(0x9).cycles;                                                                \
        then;                                                                                                   \
    case base + 0x8B: ea = (reg + d) & 0xFFFF, extra_cycles = INDEXED_FORM(0xB).cycles; then;
// Indirection, PC and the undefined forms.
#define SLOW_FORM_CASES(base)                                                                 \
    case base + 0x87: case base + 0x8A: case base + 0x8C: case base + 0x8D: case base + 0x8E: \
    case base + 0x8F: case base + 0x90: case base + 0x91: case base + 0x92: case base + 0x93: \
    case base + 0x94: case base + 0x95: case base + 0x96: case base + 0x97: case base + 0x98: \
    case base + 0x99: case base + 0x9A: case base + 0x9B: case base + 0x9C: case base + 0x9D: \
    case base + 0x9E: case base + 0x9F:
// The postbyte's case, which for every form but those of the slow path
// computes ea and ends in `then`.
#define INDEXED_SWITCH(then)                                  \
    const unsigned postbyte = mem[OPERAND_AT];                \
    const unsigned offset_at = OPERAND_AT + 1;                \
    std::size_t ea;                                           \
    unsigned offset_bytes = 0, extra_cycles;                  \
    switch (static_cast<uint8_t>(postbyte)) {                 \
        INDEXED_CASES(0x00, x, then)                          \
        INDEXED_CASES(0x20, y, then)                          \
        INDEXED_CASES(0x40, u, then)                          \
        INDEXED_CASES(0x60, s, then)                          \
        SLOW_FORM_CASES(0x00)                                 \
        SLOW_FORM_CASES(0x20)                                 \
        SLOW_FORM_CASES(0x40)                                 \
        SLOW_FORM_CASES(0x60)                                 \
            goto slow;                                        \
        default: /* every byte has its case: no range test */ \
            __builtin_unreachable();                          \
    }

// An operation of the table (o) on its operand at ea, by its kind, under
// the rules of the set where the sets differ; pc is past the instruction.
#define PERFORM(o, rules)                                                                                   \
    if constexpr (o.kind == OperationKind::byte_arithmetic)                                                 \
        SET_REG8(o.reg, alu8<rules>(o.unit, REG8(o.reg), mem[ea], cc, tables));                             \
    else if constexpr (o.kind == OperationKind::byte_compare)                                               \
        alu8<rules>(o.unit, REG8(o.reg), mem[ea], cc, tables);                                              \
    else if constexpr (o.kind == OperationKind::load_byte)                                                  \
        SET_REG8(o.reg, alu8<rules>(o.unit, mem[ea], 0, cc, tables));                                       \
    else if constexpr (o.kind == OperationKind::store_byte) {                                               \
        mem[ea] = static_cast<uint8_t>(REG8(o.reg));                                                        \
        alu8<rules>(o.unit, REG8(o.reg), 0, cc, tables);                                                    \
    } else if constexpr (o.kind == OperationKind::modify_memory)                                            \
        mem[ea] = static_cast<uint8_t>(alu8<rules>(o.unit, mem[ea], 0, cc, tables));                        \
    else if constexpr (o.kind == OperationKind::test_memory)                                                \
        alu8<rules>(o.unit, mem[ea], 0, cc, tables);                                                        \
    else if constexpr (o.kind == OperationKind::clear_memory)                                               \
        mem[ea] = static_cast<uint8_t>(alu8<rules>(o.unit, 0, 0, cc, tables));                              \
    else if constexpr (o.kind == OperationKind::word_arithmetic)                                            \
        SET_REG16(o.reg, alu16<rules>(o.unit, REG16(o.reg), word_at(mem, ea), cc, tables));                 \
    else if constexpr (o.kind == OperationKind::word_compare)                                               \
        alu16<rules>(o.unit, REG16(o.reg), word_at(mem, ea), cc, tables);                                   \
    else if constexpr (o.kind == OperationKind::load_word)                                                  \
        SET_REG16(o.reg, alu16<rules>(o.unit, word_at(mem, ea), 0, cc, tables));                            \
    else if constexpr (o.kind == OperationKind::store_word) {                                               \
        const unsigned w_ = REG16(o.reg);                                                                   \
        mem[ea] = static_cast<uint8_t>(w_ >> 8);                                                            \
        mem[ea + 1] = static_cast<uint8_t>(w_);                                                             \
        alu16<rules>(o.unit, w_, 0, cc, tables);                                                            \
    } else if constexpr (o.kind == OperationKind::jump)                                                     \
        pc = ea;                                                                                            \
    else {                                                                                                  \
        PUSH_RETURN_ADDRESS(pc);                                                                            \
        pc = ea;                                                                                            \
    }
// Whether the operand at ea, and for JSR the return address, stay in plain memory.
#define OPERAND_FITS(o, access) \
    (plain(access, ea, write_limit) && (o.kind != OperationKind::jump_to_subroutine || RETURN_ADDRESS_FITS))
#define OPERATION_FACTS                                                                                       \
    constexpr OperationRow o = operation_table[h.operation];                                                  \
    constexpr InstructionSet rules = o.rules == Rules::by_set ? set : InstructionSet::specified;              \
    constexpr bool transfers = o.kind == OperationKind::jump || o.kind == OperationKind::jump_to_subroutine;
#define OPERATION_HANDLER                                                                                     \
    OPERATION_FACTS                                                                                           \
    if constexpr (h.mode == AddressMode::accumulator_a || h.mode == AddressMode::accumulator_b) {             \
        constexpr OperationRegister r =                                                                       \
            h.mode == AddressMode::accumulator_a ? OperationRegister::a : OperationRegister::b;               \
        pc += h.length;                                                                                       \
        SET_REG8(r, alu8<rules>(o.unit, REG8(r), 0, cc, tables));                                             \
        FINISH(h.cycles);                                                                                     \
    } else {                                                                                                  \
        static_assert(h.mode != AddressMode::indexed);                                                        \
        /* an immediate operand lies in the instruction, which is plain memory */                             \
        constexpr Access access = h.mode == AddressMode::immediate ? Access::none : access_of(o.kind);        \
        const unsigned ea = h.mode == AddressMode::immediate ? OPERAND_AT                                     \
                            : h.mode == AddressMode::direct  ? machine.dp << 8 | mem[OPERAND_AT]              \
                                                             : word_at(mem, OPERAND_AT);                      \
        if (!OPERAND_FITS(o, access)) goto slow;                                                              \
        pc += h.length;                                                                                       \
        PERFORM(o, rules)                                                                                     \
        if constexpr (transfers) TRANSFER(h.cycles);                                                          \
        FINISH(h.cycles);                                                                                     \
    }
// PC first ($80) down to CC ($01), as push_registers stacks them; `other` is
// the stack pointer that bit $40 names.
#define PUSH_BYTE(value) mem[--sp] = static_cast<uint8_t>(value)
#define PUSH_WORD(value)         \
    do {                         \
        PUSH_BYTE(value);        \
        PUSH_BYTE((value) >> 8); \
    } while (0)
#define PUSH(sp_reg, other)                                                                    \
    const unsigned mask = mem[pc + 1];                                                         \
    if (static_cast<uint16_t>(sp_reg - MOST_STACKED_BYTES) >= plain_push_bound) goto slow;     \
    pc += 2;                                                                                   \
    unsigned sp = sp_reg;                                                                      \
    if (mask & 0x80) PUSH_WORD(pc);                                                            \
    if (mask & 0x40) PUSH_WORD(other);                                                         \
    if (mask & 0x20) PUSH_WORD(y);                                                             \
    if (mask & 0x10) PUSH_WORD(x);                                                             \
    if (mask & 0x08) PUSH_BYTE(machine.dp);                                                    \
    if (mask & 0x04) PUSH_BYTE(d);                                                             \
    if (mask & 0x02) PUSH_BYTE(d >> 8);                                                        \
    if (mask & 0x01) PUSH_BYTE(cc);                                                            \
    sp_reg = sp;                                                                               \
    FINISH(h.cycles + stacked_bytes.bytes[mask]);
#define PULL_BYTE(reg) reg = mem[sp++]
#define PULL_WORD(reg)          \
    do {                        \
        reg = word_at(mem, sp); \
        sp += 2;                \
    } while (0)
#define PULL(sp_reg, other)                                                    \
    const unsigned mask = mem[pc + 1];                                         \
    if (sp_reg >= plain_pull_bound) goto slow;                                 \
    pc += 2;                                                                   \
    unsigned sp = sp_reg;                                                      \
    if (mask & 0x01) PULL_BYTE(cc);                                            \
    if (mask & 0x02) d = (d & 0xFF) | mem[sp++] << 8;                          \
    if (mask & 0x04) d = (d & 0xFF00) | mem[sp++];                             \
    if (mask & 0x08) PULL_BYTE(machine.dp);                                    \
    if (mask & 0x10) PULL_WORD(x);                                             \
    if (mask & 0x20) PULL_WORD(y);                                             \
    if (mask & 0x40) PULL_WORD(other);                                         \
    if (mask & 0x80) PULL_WORD(pc);                                            \
    sp_reg = sp;                                                               \
    if (mask & 0x80) TRANSFER(h.cycles + stacked_bytes.bytes[mask]);           \
    FINISH(h.cycles + stacked_bytes.bytes[mask]);
// LEA finishes in each form's case, where its length and cycles are
// constants: it touches no memory, so it needs no test of the address.
// Under the data sheet LEAX and LEAY set Z.
#define LEA_DONE                                                                            \
    {                                                                                       \
        pc += h.length + offset_bytes;                                                      \
        if constexpr (h.code == 0) x = ea;                                                  \
        if constexpr (h.code == 1) y = ea;                                                  \
        if constexpr (h.code == 2) s = ea;                                                  \
        if constexpr (h.code == 3) u = ea;                                                  \
        if constexpr (published && h.code < 2)                                              \
            cc = (cc & ~unsigned(CC_Z)) | (((ea - 1) >> 14) & CC_Z);                        \
        FINISH(h.cycles + extra_cycles);                                                    \
    }
#define REGISTER_HANDLER                                                                   \
    if constexpr (h.shape == HandlerShape::short_branch) {                                 \
        if (branch_condition_holds(h.code, cc)) {                                                 \
            pc = (pc + 2 + signed_byte(mem[pc + 1])) & 0xFFFF;                             \
            TRANSFER(h.cycles);                                                            \
        }                                                                                  \
        pc += 2;                                                                           \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::long_branch) {                           \
        /* a taken long branch costs one cycle more */                                     \
        if (branch_condition_holds(h.code, cc)) {                                                 \
            pc = (pc + 4 + word_at(mem, pc + 2)) & 0xFFFF;                                 \
            TRANSFER(h.cycles + 1);                                                        \
        }                                                                                  \
        pc += 4;                                                                           \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::long_branch_always) {                    \
        pc = (pc + 3 + word_at(mem, pc + 1)) & 0xFFFF;                                     \
        TRANSFER(h.cycles);                                                                \
    } else if constexpr (h.shape == HandlerShape::branch_to_subroutine) {                  \
        /* the push comes first: it may overwrite the offset */                            \
        if (!RETURN_ADDRESS_FITS) goto slow;                                               \
        PUSH_RETURN_ADDRESS(pc + 2);                                                       \
        pc = (pc + 2 + signed_byte(mem[pc + 1])) & 0xFFFF;                                 \
        TRANSFER(h.cycles);                                                                \
    } else if constexpr (h.shape == HandlerShape::long_branch_to_subroutine) {             \
        if (!RETURN_ADDRESS_FITS) goto slow;                                               \
        PUSH_RETURN_ADDRESS(pc + 3);                                                       \
        pc = (pc + 3 + word_at(mem, pc + 1)) & 0xFFFF;                                     \
        TRANSFER(h.cycles);                                                                \
    } else if constexpr (h.shape == HandlerShape::return_from_subroutine) {                \
        if (s >= word_read_limit) goto slow;                                               \
        pc = word_at(mem, s);                                                              \
        s = (s + 2) & 0xFFFF;                                                              \
        TRANSFER(h.cycles);                                                                \
    } else if constexpr (h.shape == HandlerShape::transfer) {                              \
        const unsigned codes = mem[pc + 1];                                                \
        if (published && !same_size_codes.of[codes]) goto slow;                            \
        pc += 2;                                                                           \
        unsigned value;                                                                    \
        GET_BY_CODE(codes >> 4, value);                                                    \
        SET_BY_CODE(codes & 0x0F, value);                                                  \
        if ((codes & 0x0F) == 5) TRANSFER(h.cycles);                                       \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::exchange) {                              \
        const unsigned codes = mem[pc + 1];                                                \
        if (published && !same_size_codes.of[codes]) goto slow;                            \
        pc += 2;                                                                           \
        unsigned first, second;                                                            \
        GET_BY_CODE(codes >> 4, first);                                                    \
        GET_BY_CODE(codes & 0x0F, second);                                                 \
        SET_BY_CODE(codes & 0x0F, first);                                                  \
        SET_BY_CODE(codes >> 4, second);                                                   \
        if ((codes & 0x0F) == 5 || (codes >> 4) == 5) TRANSFER(h.cycles);                  \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::push && h.code == 0) {                   \
        PUSH(s, u)                                                                         \
    } else if constexpr (h.shape == HandlerShape::push) {                                  \
        PUSH(u, s)                                                                         \
    } else if constexpr (h.shape == HandlerShape::pull && h.code == 0) {                   \
        PULL(s, u)                                                                         \
    } else if constexpr (h.shape == HandlerShape::pull) {                                  \
        PULL(u, s)                                                                         \
    } else if constexpr (h.shape == HandlerShape::sign_extend) {                           \
        pc += h.length;                                                                    \
        d = (d & 0x80 ? 0xFF00 : 0) | (d & 0xFF);                                          \
        if constexpr (published)                                                           \
            cc = (cc & ~unsigned(CC_N | CC_Z)) | nz16(d);                                  \
        else                                                                               \
            alu16<set>(tst16, d, 0, cc, tables);                                           \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::add_b_to_x) {                            \
        pc += h.length;                                                                    \
        x = (x + (d & 0xFF)) & 0xFFFF;                                                     \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::multiply) {                              \
        pc += h.length;                                                                    \
        d = alu8<set>(mul8, d >> 8, d & 0xFF, cc, tables);                                 \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::or_condition_codes) {                    \
        cc |= mem[pc + 1];                                                                 \
        pc += h.length;                                                                    \
        FINISH(h.cycles);                                                                  \
    } else if constexpr (h.shape == HandlerShape::and_condition_codes) {                   \
        cc &= mem[pc + 1];                                                                 \
        pc += h.length;                                                                    \
        FINISH(h.cycles);                                                                  \
    } else {                                                                               \
        static_assert(h.shape == HandlerShape::no_operation);                              \
        pc += h.length;                                                                    \
        FINISH(h.cycles);                                                                  \
    }
// Handler n: its facts are constants, and its shape and operation choose
// its code at compile time; each kind of slot (MORVA_HANDLER_SLOTS) holds
// only the code of its kind.
#define HANDLER_SLOT(a, b, c)                                                           \
    HANDLER_LABEL(a##b##c, a * 100 + b * 10 + c) {                                      \
        constexpr HandlerFacts h = handler_facts_in<set>[a * 100 + b * 10 + c];         \
        if constexpr (h.shape == HandlerShape::slow) {                                  \
            goto slow;                                                                  \
        } else if constexpr (h.shape == HandlerShape::page1) {                          \
            DISPATCH(1, mem[pc + 1]);                                                   \
        } else if constexpr (h.shape == HandlerShape::page2) {                          \
            DISPATCH(2, mem[pc + 1]);                                                   \
        } else {                                                                        \
            REGISTER_HANDLER                                                            \
        }                                                                               \
    }
#define OPERATION_SLOT(a, b, c)                                                         \
    HANDLER_LABEL(a##b##c, a * 100 + b * 10 + c) {                                      \
        constexpr HandlerFacts h = handler_facts_in<set>[a * 100 + b * 10 + c];         \
        OPERATION_HANDLER                                                               \
    }
// The indexed handlers apart, as their code is much the largest: LEA, and
// the operations in the indexed mode.
#define LEA_SLOT(a, b, c)                                                               \
    HANDLER_LABEL(a##b##c, a * 100 + b * 10 + c) {                                      \
        constexpr HandlerFacts h = handler_facts_in<set>[a * 100 + b * 10 + c];         \
        INDEXED_SWITCH(LEA_DONE)                                                        \
    }
#define INDEXED_SLOT(a, b, c)                                                           \
    HANDLER_LABEL(a##b##c, a * 100 + b * 10 + c) {                                      \
        constexpr HandlerFacts h = handler_facts_in<set>[a * 100 + b * 10 + c];         \
        OPERATION_FACTS                                                                 \
        INDEXED_SWITCH(break)                                                           \
        if (!OPERAND_FITS(o, access_of(o.kind))) {                                      \
            moved_postbyte = postbyte;                                                  \
            goto undo_indexed;                                                          \
        }                                                                               \
        pc += h.length + offset_bytes;                                                  \
        PERFORM(o, rules)                                                               \
        if constexpr (transfers) TRANSFER(h.cycles + extra_cycles);                     \
        FINISH(h.cycles + extra_cycles);                                                \
    }

// The counting stub of the counts given: notes the instruction at pc as it
// dispatches it to its handler, at its first byte, so that a prefixed
// instruction counts once; one outside plain memory goes to the step. Its
// number in the switch follows the handlers'.
#define COUNTING_STUB(name, counts)                                                        \
    HANDLER_LABEL(counting_##name, HANDLER_COUNT + (counts)) {                             \
        const unsigned opcode = mem[pc];                                                   \
        if (!dispatched_count.noting<counts>(pc, opcode, last_cycles, s)) [[unlikely]]     \
            goto trace_full;                                                               \
        if (fetch_leaves_plain_bytes[pc]) [[unlikely]]                                     \
            goto slow;                                                                     \
        DISPATCH_COUNTED(opcode);                                                          \
    }

    LOAD_REGISTERS();
    goto slow;

#ifdef MORVA_SWITCH_DISPATCH
dispatch:
    switch (handler) {
#else
    {
#endif
        MORVA_HANDLER_SLOTS(HANDLER_SLOT, LEA_SLOT, INDEXED_SLOT, OPERATION_SLOT)
        COUNTING_STUB(coverage, coverage_stop)
        COUNTING_STUB(profile, profile_stop)
        COUNTING_STUB(both, coverage_stop | profile_stop)
    }

trace_full:
    STORE_REGISTERS();
    dispatched_count.make_room();
    LOAD_REGISTERS();
    goto slow;

at_stop:
    if (!breakpoints.contains(static_cast<uint16_t>(pc))) goto slow;
    STORE_REGISTERS();
    return steps.stop({.kind = SessionStop::breakpoint, .pc = static_cast<uint16_t>(pc)});

at_limit:
    STORE_REGISTERS();
    if constexpr (RunsTheChip<FrontEnd>) {
        if (front_end.renew_count(steps)) {
            if (front_end.wants_single_steps()) goto slow;
            LOAD_REGISTERS();
            NEXT;
        }
    }
    if (auto stop = steps.stop_after_instruction(false)) return *stop;
    return steps.stop({.kind = SessionStop::limit, .pc = static_cast<uint16_t>(pc)});

poll:
    if constexpr (RunsTheChip<FrontEnd> && FrontEnd::poll_cycles != 0) {
        STORE_REGISTERS();
        const bool ended = front_end.poll(total);
        deadline = total + front_end.poll_interval();
        if (ended)
            if (auto stop = steps.stop_after_instruction(true)) return *stop;
        if (front_end.wants_single_steps()) goto slow;
    } else if constexpr (FrontEnd::poll_cycles != 0) {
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
#define MORVA_UNDO_MOVE(base, reg)                                          \
    case base + 0x80: reg = (reg - INDEXED_FORM(0x0).step) & 0xFFFF; break; \
    case base + 0x81: reg = (reg - INDEXED_FORM(0x1).step) & 0xFFFF; break; \
    case base + 0x82: reg = (reg - INDEXED_FORM(0x2).step) & 0xFFFF; break; \
    case base + 0x83: reg = (reg - INDEXED_FORM(0x3).step) & 0xFFFF; break;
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
    if constexpr (RunsTheChip<FrontEnd>) {
        do {
            if (auto stop = front_end.step(steps)) return *stop;
        } while (front_end.wants_single_steps());
        LOAD_REGISTERS();
        if constexpr (FrontEnd::poll_cycles != 0) deadline = total + front_end.poll_interval();
    } else {
        if (auto stop = steps.step()) return *stop;
        LOAD_REGISTERS();
    }
    NEXT;

#undef LOAD_REGISTERS
#undef STORE_REGISTERS
#undef GET_BY_CODE
#undef SET_BY_CODE
#undef RETURN_ADDRESS_FITS
#undef PUSH_RETURN_ADDRESS
#undef OPERAND_AT
#undef A_GET
#undef B_GET
#undef A_SET
#undef B_SET
#undef REG8
#undef SET_REG8
#undef REG16
#undef SET_REG16
#undef HANDLER_LABEL
#undef DISPATCH
#undef DISPATCH_COUNTED
#undef COUNTING_STUB
#undef NEXT
#undef COUNT
#undef ACCOUNT
#undef FINISH
#undef TRANSFER
#undef OFFSET5_CASES
#undef INDEXED_CASES
#undef INDEXED_FORM
#undef SLOW_FORM_CASES
#undef INDEXED_SWITCH
#undef PERFORM
#undef OPERAND_FITS
#undef OPERATION_HANDLER
#undef PUSH_BYTE
#undef PUSH_WORD
#undef PUSH
#undef PULL_BYTE
#undef PULL_WORD
#undef PULL
#undef LEA_DONE
#undef REGISTER_HANDLER
#undef HANDLER_SLOT
#undef LEA_SLOT
#undef INDEXED_SLOT
#undef OPERATION_SLOT
#undef OPERATION_FACTS
}

#ifndef MORVA_SWITCH_DISPATCH
#pragma GCC diagnostic pop
#endif

// Not for a run to a call's return, which SessionSteps tests after every
// instruction.
template <class FrontEnd, unsigned stops, const DecodingPages& pages = decoding_pages>
SessionStop run_threaded(FrontEnd& front_end, const BreakpointMap& breakpoints, uint64_t max) {
    static_assert((stops & return_stop) == 0);
    SessionSteps<FrontEnd, stops_given, pages> steps(front_end, breakpoints, max, {}, stops);
    return run_threaded_loop<FrontEnd, pages>(front_end, breakpoints, steps);
}
