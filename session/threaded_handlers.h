#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu/operation_table.h"
#include "cpu/specified_rows.h"

// The opcode keys that the threaded loop runs with a handler of its own, each
// with its row's fixed length and base cycles, constants of the handler, and
// what the handler does: every key of the operation table in this system's
// set (its operation in its addressing mode), every branch, and the register
// instructions below. Every other key runs on the loop's slow path, through
// execute_instruction.

enum class HandlerShape : uint8_t {
    slow,       // not specialised: the whole instruction through execute_instruction
    page1,      // the $10 prefix: the next byte through the $10 page
    page2,      // the $11 prefix
    operation,  // the operation table's row `operation` in its mode
    short_branch,
    long_branch,
    long_branch_always,
    branch_to_subroutine,
    long_branch_to_subroutine,
    return_from_subroutine,
    transfer,
    exchange,
    push,  // onto S, or U when `code` is 1
    pull,  // the same
    load_effective_address,  // into X Y S U by `code` 0 to 3
    no_operation,
    sign_extend,
    add_b_to_x,
    multiply,
    or_condition_codes,
    and_condition_codes,
};

struct HandlerFacts {
    uint16_t key;
    uint8_t length;
    uint8_t cycles;
    HandlerShape shape = HandlerShape::slow;
    uint8_t operation = 0;  // the operation table's row
    AddressMode mode = AddressMode::immediate;
    uint8_t code = 0;  // a branch's condition; the stack or register of a push, pull or LEA
};

// The handlers of the keys that neither the operation table nor the branch
// rows give.
struct RegisterHandler {
    uint16_t key;
    HandlerShape shape;
    uint8_t code = 0;
};
inline constexpr RegisterHandler register_handlers[] = {
    {0x12, HandlerShape::no_operation},
    {0x1A, HandlerShape::or_condition_codes},
    {0x1C, HandlerShape::and_condition_codes},
    {0x1D, HandlerShape::sign_extend},
    {0x1E, HandlerShape::exchange},
    {0x1F, HandlerShape::transfer},
    {0x30, HandlerShape::load_effective_address, 0},
    {0x31, HandlerShape::load_effective_address, 1},
    {0x32, HandlerShape::load_effective_address, 2},
    {0x33, HandlerShape::load_effective_address, 3},
    {0x34, HandlerShape::push, 0},
    {0x35, HandlerShape::pull, 0},
    {0x36, HandlerShape::push, 1},
    {0x37, HandlerShape::pull, 1},
    {0x39, HandlerShape::return_from_subroutine},
    {0x3A, HandlerShape::add_b_to_x},
    {0x3D, HandlerShape::multiply},
};

namespace handler_list {

constexpr HandlerFacts facts_of(uint16_t key, HandlerShape shape) {
    const OpcodeRow row = specified_row(key);
    return {key, row.length, row.cycles, shape};
}

constexpr HandlerShape branch_shape(const OpcodeRow& row) {
    switch (row.key) {
        case 0x16: return HandlerShape::long_branch_always;
        case 0x17: return HandlerShape::long_branch_to_subroutine;
        case 0x8D: return HandlerShape::branch_to_subroutine;
        default: return row.form == OperandForm::relative_8 ? HandlerShape::short_branch : HandlerShape::long_branch;
    }
}

template <class Add>
constexpr void add_register_handler(Add& add, const RegisterHandler& handler) {
    HandlerFacts facts = facts_of(handler.key, handler.shape);
    facts.code = handler.code;
    add(facts);
}

// The operations of this system's set in the modes that `in` takes, each
// operation's modes in turn.
template <class Add, class In>
constexpr void add_operation_handlers(Add& add, In in) {
    for (std::size_t i = 0; i < std::size(operation_table); ++i) {
        if (operation_table[i].sets != InSets::both) continue;
        for (AddressMode mode : address_modes) {
            const ModeCell cell = cell_in(operation_table[i], mode);
            if (cell.cycles == 0 || !in(mode)) continue;
            HandlerFacts facts = facts_of(cell.key, HandlerShape::operation);
            facts.operation = static_cast<uint8_t>(i);
            facts.mode = mode;
            add(facts);
        }
    }
}

// Calls add(facts) for each handler: the three of the first page, the LEA
// handlers and the operations in the indexed mode (see MORVA_HANDLER_SLOTS),
// the other operations, the branches and the other register instructions.
template <class Add>
constexpr void each_handler(Add add) {
    add(HandlerFacts{0x00, 0, 0, HandlerShape::slow});
    add(HandlerFacts{0x10, 0, 0, HandlerShape::page1});
    add(HandlerFacts{0x11, 0, 0, HandlerShape::page2});
    for (const RegisterHandler& handler : register_handlers)
        if (handler.shape == HandlerShape::load_effective_address) add_register_handler(add, handler);
    add_operation_handlers(add, [](AddressMode mode) { return mode == AddressMode::indexed; });
    add_operation_handlers(add, [](AddressMode mode) { return mode != AddressMode::indexed; });
    for (const OpcodeRow& row : branch_rows) {
        HandlerFacts facts = facts_of(row.key, branch_shape(row));
        facts.code = row.key & 0x0F;
        add(facts);
    }
    for (const RegisterHandler& handler : register_handlers)
        if (handler.shape != HandlerShape::load_effective_address) add_register_handler(add, handler);
}

constexpr std::size_t handler_count() {
    std::size_t n = 0;
    each_handler([&n](const HandlerFacts&) { ++n; });
    return n;
}

constexpr auto all_facts() {
    std::array<HandlerFacts, handler_count()> facts{};
    std::size_t n = 0;
    each_handler([&](const HandlerFacts& f) { facts[n++] = f; });
    return facts;
}

}  // namespace handler_list

// By handler number; the first three (slow, page1, page2) stand for no row.
inline constexpr auto handler_facts = handler_list::all_facts();

// Includes the three placeholder rows. In a computed goto build the loop asserts that its label
// table has this many entries.
constexpr unsigned HANDLER_COUNT = std::size(handler_facts);

// A handler's number.
using Handler = uint16_t;

// The handlers' numbers as three digits, for the threaded loop's labels, by
// the kind of code they hold: lea(a, b, c) for the LEA handlers (3 to 6),
// indexed(a, b, c) for the operations in the indexed mode (7 to 57),
// operation(a, b, c) for the other operations (58 to 211), f(a, b, c) for
// the prefixes, the branches and the other register instructions. A slot
// for every handler and no more, as every label is a target of every
// dispatch: a new handler takes a slot here.
#define MORVA_HANDLER_DIGITS(f, a, b) \
    f(a, b, 0) f(a, b, 1) f(a, b, 2) f(a, b, 3) f(a, b, 4) f(a, b, 5) f(a, b, 6) f(a, b, 7) f(a, b, 8) f(a, b, 9)
#define MORVA_HANDLER_SLOTS(f, lea, indexed, operation)                                                         \
    f(0, 0, 0) f(0, 0, 1) f(0, 0, 2) lea(0, 0, 3) lea(0, 0, 4) lea(0, 0, 5) lea(0, 0, 6) indexed(0, 0, 7)      \
    indexed(0, 0, 8) indexed(0, 0, 9) MORVA_HANDLER_DIGITS(indexed, 0, 1) MORVA_HANDLER_DIGITS(indexed, 0, 2)   \
    MORVA_HANDLER_DIGITS(indexed, 0, 3) MORVA_HANDLER_DIGITS(indexed, 0, 4) indexed(0, 5, 0) indexed(0, 5, 1)   \
    indexed(0, 5, 2) indexed(0, 5, 3) indexed(0, 5, 4) indexed(0, 5, 5) indexed(0, 5, 6) indexed(0, 5, 7)      \
    operation(0, 5, 8) operation(0, 5, 9) MORVA_HANDLER_DIGITS(operation, 0, 6)                                 \
    MORVA_HANDLER_DIGITS(operation, 0, 7) MORVA_HANDLER_DIGITS(operation, 0, 8)                                 \
    MORVA_HANDLER_DIGITS(operation, 0, 9) MORVA_HANDLER_DIGITS(operation, 1, 0)                                 \
    MORVA_HANDLER_DIGITS(operation, 1, 1) MORVA_HANDLER_DIGITS(operation, 1, 2)                                 \
    MORVA_HANDLER_DIGITS(operation, 1, 3) MORVA_HANDLER_DIGITS(operation, 1, 4)                                 \
    MORVA_HANDLER_DIGITS(operation, 1, 5) MORVA_HANDLER_DIGITS(operation, 1, 6)                                 \
    MORVA_HANDLER_DIGITS(operation, 1, 7) MORVA_HANDLER_DIGITS(operation, 1, 8)                                 \
    MORVA_HANDLER_DIGITS(operation, 1, 9) MORVA_HANDLER_DIGITS(operation, 2, 0) operation(2, 1, 0)              \
    operation(2, 1, 1) f(2, 1, 2) f(2, 1, 3) f(2, 1, 4) f(2, 1, 5) f(2, 1, 6) f(2, 1, 7) f(2, 1, 8) f(2, 1, 9) \
    MORVA_HANDLER_DIGITS(f, 2, 2) MORVA_HANDLER_DIGITS(f, 2, 3) MORVA_HANDLER_DIGITS(f, 2, 4) f(2, 5, 0)        \
    f(2, 5, 1) f(2, 5, 2) f(2, 5, 3) f(2, 5, 4) f(2, 5, 5) f(2, 5, 6) f(2, 5, 7) f(2, 5, 8)

namespace handler_list {

// Each slot's number, plus 1000 for a LEA slot, 2000 for an indexed one and
// 3000 for another operation's.
#define MORVA_SLOT_NUMBER(a, b, c) a * 100 + b * 10 + c,
#define MORVA_LEA_SLOT_NUMBER(a, b, c) 1000 + a * 100 + b * 10 + c,
#define MORVA_INDEXED_SLOT_NUMBER(a, b, c) 2000 + a * 100 + b * 10 + c,
#define MORVA_OPERATION_SLOT_NUMBER(a, b, c) 3000 + a * 100 + b * 10 + c,
inline constexpr unsigned slots[] = {MORVA_HANDLER_SLOTS(MORVA_SLOT_NUMBER, MORVA_LEA_SLOT_NUMBER,
                                                         MORVA_INDEXED_SLOT_NUMBER, MORVA_OPERATION_SLOT_NUMBER)};
#undef MORVA_SLOT_NUMBER
#undef MORVA_LEA_SLOT_NUMBER
#undef MORVA_INDEXED_SLOT_NUMBER
#undef MORVA_OPERATION_SLOT_NUMBER

constexpr unsigned slot_kind(const HandlerFacts& facts) {
    if (facts.shape == HandlerShape::load_effective_address) return 1000;
    if (facts.shape != HandlerShape::operation) return 0;
    return facts.mode == AddressMode::indexed ? 2000 : 3000;
}

constexpr bool slots_fit() {
    if (std::size(slots) != HANDLER_COUNT) return false;
    for (unsigned n = 0; n < HANDLER_COUNT; ++n)
        if (slots[n] != n + slot_kind(handler_facts[n])) return false;
    return true;
}
static_assert(slots_fit(), "MORVA_HANDLER_SLOTS gives each handler a slot of its kind");

}  // namespace handler_list

// The handler of every opcode key: a page of 256 per prefix, like the
// decoding pages.
struct HandlerPages {
    // The first index is the page: 0 without a prefix, 1 after $10, 2 after $11. The empty braces
    // set every entry to Handler::slow.
    Handler handlers[3][256] = {};
};

constexpr HandlerPages build_handler_pages() {
    HandlerPages pages;
    pages.handlers[0][0x10] = 1;
    pages.handlers[0][0x11] = 2;
    for (unsigned h = 3; h < HANDLER_COUNT; ++h) {
        const unsigned key = handler_facts[h].key;
        const unsigned page = key < 0x100 ? 0 : (key >> 8) - 0x0F;
        pages.handlers[page][key & 0xFF] = static_cast<Handler>(h);
    }
    return pages;
}

// A switch build reads this table at every dispatch; a computed goto build uses it to fill its
// table of label addresses.
inline constexpr HandlerPages handler_pages = build_handler_pages();
