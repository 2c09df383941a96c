#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "cpu/machine_state.h"

// The six instruction groups, by addressing mode.
enum class InstructionGroup : uint8_t { none, indexed, immediate, inherent, direct, branch, extended };

// Carries out one instruction after pc has been advanced by its length and
// instruction_cycles set to its base count.
using Operation = void (*)();

// One opcode key ($xx, $10xx or $11xx) of a group: its fixed length
// (prefix, opcode and fixed operand bytes; 0 for CWAI, which stays put),
// base cycle count and operation.
struct OpcodeRow {
    uint16_t key;
    const char* mnemonic;
    uint8_t length;
    uint8_t cycles;
    Operation operation;
};

// Executes the whole instruction at pc (also in machine.pc) and returns the
// pc that follows it; an unrecognised key returns pc with UNRECOGNISED
// added. The caller keeps the next pc in a register instead of waiting for
// it to come back from memory.
using Executor = unsigned (*)(unsigned pc);
constexpr unsigned UNRECOGNISED = 0x10000;

// An instruction that starts below this address lies wholly below the I/O
// page (no instruction is longer than five bytes), so its opcode, operand,
// postbyte and offset bytes are plain memory.
constexpr unsigned BELOW_IO_PAGE = 0xFF00 - 5;

// The whole instruction of row i: the length and cycles are constants of the
// generated function, so the next pc does not wait for a table load. The
// below_io_page form may run only for pc < BELOW_IO_PAGE; knowing that, the
// compiler drops the range tests of its instruction-stream reads.
template <const auto& rows, std::size_t i, bool below_io_page>
unsigned execute_row(unsigned pc) {
    if constexpr (below_io_page) {
        if (pc >= BELOW_IO_PAGE) __builtin_unreachable();
    }
    constexpr OpcodeRow row = rows[i];
    machine.pc = static_cast<uint16_t>(pc + row.length);
    machine.instruction_cycles = row.cycles;
    row.operation();
    return machine.pc;
}

template <std::size_t n>
struct RowExecutors {
    std::array<Executor, n> anywhere;
    std::array<Executor, n> below_io_page;
};

template <const auto& rows, std::size_t... i>
constexpr auto row_executors(std::index_sequence<i...>) {
    return RowExecutors<sizeof...(i)>{{&execute_row<rows, i, false>...}, {&execute_row<rows, i, true>...}};
}

// The executors of every row, in row order, in both forms.
template <const auto& rows>
constexpr auto row_executors() {
    return row_executors<rows>(std::make_index_sequence<std::size(rows)>{});
}

struct GroupTable {
    InstructionGroup group;
    std::span<const OpcodeRow> rows;
    std::span<const Executor> executors;
    std::span<const Executor> executors_below_io_page;
};

extern const GroupTable indexed_group_table;
extern const GroupTable immediate_group_table;
extern const GroupTable inherent_group_table;
extern const GroupTable direct_group_table;
extern const GroupTable branch_group_table;
extern const GroupTable extended_group_table;

// The row of a recognised opcode key, or nullptr.
const OpcodeRow* find_opcode_row(uint16_t key);
