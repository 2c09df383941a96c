/*
 * Builds opcode rows from operation_table at compile time. For one mode and set, row_of turns each
 * table entry into a full row or an empty one, with_gaps holds them all in table order, and
 * operation_rows_in counts the full ones and copies them into an array of just that size. A row's
 * function comes from operation_of, which passes register, unit, address function and rules as
 * template arguments, so they are fixed before the program runs. A cycle count of zero marks an
 * empty row throughout.
 */
#pragma once
#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "cpu/opcode_table.h"
#include "cpu/operation_table.h"
#include "cpu/operations.h"

// The operation table expanded into the rows of one addressing mode in one
// instruction set: each operation with a key in that mode gives one row, its
// operation the one of operations.h for its kind, register, unit and
// address.

namespace operation_rows {

constexpr bool on_accumulator(AddressMode mode) {
    return mode == AddressMode::accumulator_a || mode == AddressMode::accumulator_b;
}

// The accumulator modes fall to the default: their operand is a register and no operand bytes
// follow the opcode.
constexpr InstructionGroup group_of(AddressMode mode) {
    switch (mode) {
        case AddressMode::immediate: return InstructionGroup::immediate;
        case AddressMode::direct: return InstructionGroup::direct;
        case AddressMode::indexed: return InstructionGroup::indexed;
        case AddressMode::extended: return InstructionGroup::extended;
        default: return InstructionGroup::inherent;
    }
}

// Settles whether an immediate operand takes one byte or two. The address function, the operand
// form and the length all take their answer from here, so the three agree; outside immediate mode
// none of them looks at it.
constexpr bool on_words(OperationKind kind) {
    return kind == OperationKind::word_arithmetic || kind == OperationKind::word_compare ||
           kind == OperationKind::load_word || kind == OperationKind::store_word;
}

// A row not marked for both sets belongs to the data sheet alone, so under the specified set it
// comes out empty.
constexpr bool in_set(const OperationRow& row, InstructionSet set) {
    return row.sets == InSets::both || set == InstructionSet::datasheet;
}

// Every register other than a gives reg_b, so that the name is valid for word rows too; only the
// byte kinds use the result.
template <OperationRegister reg>
constexpr ByteRegister byte_register = reg == OperationRegister::a ? reg_a : reg_b;

// The 16-bit registers in OperationRegister's order from d; D for the rows
// of the 8-bit ones, which never read it.
template <OperationRegister reg>
using WordOf = std::tuple_element_t<reg < OperationRegister::d ? 0 : std::size_t(reg) - std::size_t(OperationRegister::d),
                                    std::tuple<RegD, RegX, RegY, RegU, RegS>>;

// The accumulator modes also end in the last branch, but operation_of returns for them before it
// uses the address.
template <AddressMode mode, bool words>
constexpr AddressFunction address_in() {
    if constexpr (mode == AddressMode::immediate)
        return words ? immediate_word_address : immediate_byte_address;
    else if constexpr (mode == AddressMode::direct)
        return direct_operand_address;
    else if constexpr (mode == AddressMode::indexed)
        return indexed_operand_address;
    else
        return extended_operand_address;
}

// The operation of operation i in the mode, under the set's rules where the
// two sets differ.
template <std::size_t i, AddressMode mode, InstructionSet set>
constexpr Operation operation_of() {
    // Held as a constant so that its fields can serve as template arguments and if constexpr can
    // discard the branches for other kinds.
    constexpr OperationRow row = operation_table[i];
    constexpr AddressFunction ea = address_in<mode, on_words(row.kind)>();
    // A row whose rules do not differ by set is always given the specified ones, so both sets
    // share a single function instead of two equal copies.
    constexpr InstructionSet rules = row.rules == Rules::by_set ? set : InstructionSet::specified;
    constexpr ByteRegister r8 = byte_register<row.reg>;
    using R16 = WordOf<row.reg>;
    using enum OperationKind;
    // The accumulator modes are tested before the kind, since the same table entry also has a kind
    // for its memory forms. The last branch takes whatever kind is left, so a new kind needs its
    // own test ahead of it.
    if constexpr (mode == AddressMode::accumulator_a) return accumulator<reg_a, row.unit, rules>;
    else if constexpr (mode == AddressMode::accumulator_b) return accumulator<reg_b, row.unit, rules>;
    else if constexpr (row.kind == byte_arithmetic) return ::byte_arithmetic<r8, row.unit, ea, rules>;
    else if constexpr (row.kind == byte_compare) return ::byte_compare<r8, row.unit, ea, rules>;
    else if constexpr (row.kind == load_byte) return ::load_byte<r8, ea>;
    else if constexpr (row.kind == store_byte) return ::store_byte<r8, ea>;
    else if constexpr (row.kind == modify_memory) return ::modify_memory<row.unit, ea, rules>;
    else if constexpr (row.kind == test_memory) return ::test_memory<ea>;
    else if constexpr (row.kind == clear_memory) return ::clear_memory<ea>;
    else if constexpr (row.kind == word_arithmetic) return ::word_arithmetic<R16, row.unit, ea, rules>;
    else if constexpr (row.kind == word_compare) return ::word_compare<R16, ea, rules>;
    else if constexpr (row.kind == load_word) return ::load_word<R16, ea>;
    else if constexpr (row.kind == store_word) return ::store_word<R16, ea>;
    else if constexpr (row.kind == jump) return ::jump<ea>;
    else return ::jump_to_subroutine<ea>;
}

// The listing's cycle texts, by count.
inline constexpr const char* cycle_texts[] = {"~0", "~1", "~2", "~3", "~4", "~5", "~6", "~7", "~8", "~9"};
// Must have as many entries as cycle_texts, because the bound check in row_of measures that array
// only.
inline constexpr const char* cycle_texts_plus[] = {"~0+", "~1+", "~2+", "~3+", "~4+",
                                                   "~5+", "~6+", "~7+", "~8+", "~9+"};

constexpr OperandForm form_in(AddressMode mode, bool words) {
    switch (mode) {
        case AddressMode::immediate: return words ? OperandForm::immediate_16 : OperandForm::immediate_8;
        case AddressMode::direct: return OperandForm::direct;
        case AddressMode::indexed: return OperandForm::indexed;
        case AddressMode::extended: return OperandForm::extended;
        default: return OperandForm::none;
    }
}

// The prefix, the opcode and the operand bytes that every form has.
constexpr uint8_t length_in(AddressMode mode, bool words, uint16_t key) {
    // Keys above 0xFF carry a $10 or $11 prefix byte. A word immediate with a $10xx key is 1 + 3 =
    // 4 bytes long; a direct form with a one-byte key is 0 + 2 = 2.
    const unsigned prefix = key > 0xFF ? 1 : 0;
    switch (mode) {
        case AddressMode::immediate: return static_cast<uint8_t>(prefix + (words ? 3 : 2));
        case AddressMode::extended: return static_cast<uint8_t>(prefix + 3);
        case AddressMode::direct:
        // The 2 covers the opcode and the postbyte; offset bytes that the postbyte calls for are
        // not counted.
        case AddressMode::indexed: return static_cast<uint8_t>(prefix + 2);
        default: return static_cast<uint8_t>(prefix + 1);
    }
}

// One table entry can hold three names: one for each accumulator form and one for the rest.
constexpr const char* mnemonic_in(const OperationRow& row, AddressMode mode) {
    if (mode == AddressMode::accumulator_a) return row.on_a.mnemonic;
    if (mode == AddressMode::accumulator_b) return row.on_b.mnemonic;
    return row.mnemonic;
}

// Operation i's row in the mode, or an empty row (no cycles) where it has none.
template <std::size_t i, AddressMode mode, InstructionSet set>
constexpr OpcodeRow row_of() {
    constexpr OperationRow row = operation_table[i];
    constexpr ModeCell cell = cell_in(row, mode);
    // The full row sits in the else branch so that operation_of is not instantiated for a mode
    // that the operation lacks.
    if constexpr (cell.cycles == 0 || !in_set(row, set)) {
        return OpcodeRow{};
    } else {
        // The count indexes the text arrays, so a count of 10 or more stops the build until both
        // arrays grow.
        static_assert(cell.cycles < std::size(cycle_texts));
        constexpr bool words = on_words(row.kind);
        // Only indexed rows can show the plus sign: a count of 4 reads ~4+ there when the cell
        // asks for it, and ~4 in any other case.
        const bool plus = mode == AddressMode::indexed && cell.plus;
        return {cell.key,
                mnemonic_in(row, mode),
                form_in(mode, words),
                length_in(mode, words, cell.key),
                cell.cycles,
                plus ? cycle_texts_plus[cell.cycles] : cycle_texts[cell.cycles],
                operation_of<i, mode, set>(),
                group_of(mode)};
    }
}

// The index has to be a template argument of row_of, so the table is walked by pack expansion, not
// by a loop. Slot i always belongs to table entry i.
template <AddressMode mode, InstructionSet set, std::size_t... i>
constexpr auto rows_with_gaps(std::index_sequence<i...>) {
    return std::array<OpcodeRow, sizeof...(i)>{row_of<i, mode, set>()...};
}

// A variable, so that the counting pass and the copying pass read the same array.
template <AddressMode mode, InstructionSet set>
inline constexpr auto with_gaps = rows_with_gaps<mode, set>(std::make_index_sequence<std::size(operation_table)>{});

// The result becomes an array bound, so it must be computable at compile time.
template <AddressMode mode, InstructionSet set>
constexpr std::size_t count_in() {
    std::size_t n = 0;
    for (const OpcodeRow& row : with_gaps<mode, set>) n += row.cycles != 0;
    return n;
}

}  // namespace operation_rows

// The rows of the operation table in one mode and set, in table order, their
// group the mode's.
template <AddressMode mode, InstructionSet set>
constexpr auto operation_rows_in() {
    // The size comes from the same cycles test as the copy below, so n ends exactly at the array's
    // size and no empty row is left at the end.
    std::array<OpcodeRow, operation_rows::count_in<mode, set>()> rows{};
    std::size_t n = 0;
    for (const OpcodeRow& row : operation_rows::with_gaps<mode, set>)
        if (row.cycles != 0) rows[n++] = row;
    return rows;
}
