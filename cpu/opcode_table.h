#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "cpu/instruction_set.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"

// The six instruction groups, by addressing mode.
enum class InstructionGroup : uint8_t { none, indexed, immediate, inherent, direct, branch, extended };

// Carries out one instruction after pc has been advanced by its length and
// instruction_cycles set to its base count.
using Operation = void (*)();

// How the bytes after the opcode key read: as a listing shows them and as the
// assembler writes them. The register lists of PSHS/PULS and PSHU/PULU differ
// in the name of the other stack pointer.
enum class OperandForm : uint8_t {
    none,
    immediate_8,
    immediate_16,
    register_list_s,
    register_list_u,
    register_pair,
    direct,
    extended,
    indexed,
    relative_8,
    relative_16,
};

// Everything about one opcode key ($xx, $10xx or $11xx): its lower-case
// mnemonic as listed, the operand form, the fixed length (prefix, opcode and
// fixed operand bytes; an indexed postbyte's offset bytes come on top), the
// base cycle count, the cycle text the listing shows (not always derivable
// from the count) and the operation. The group is set for a whole table by
// in_group.
struct OpcodeRow {
    uint16_t key;
    const char* mnemonic;
    OperandForm form;
    uint8_t length;
    uint8_t cycles;
    const char* cycles_text;
    Operation operation;
    InstructionGroup group = InstructionGroup::none;
};

// A group's rows with their group entered, kept constexpr so that the
// executors can take them as template arguments.
template <InstructionGroup group, std::size_t n>
constexpr std::array<OpcodeRow, n> in_group(const OpcodeRow (&rows)[n]) {
    std::array<OpcodeRow, n> grouped{};
    for (std::size_t i = 0; i < n; ++i) {
        grouped[i] = rows[i];
        grouped[i].group = group;
    }
    return grouped;
}

// The data sheet's rows of a group: its shared rows followed by the rows
// that only the data sheet has.
template <std::size_t n, std::size_t k>
constexpr std::array<OpcodeRow, n + k> joined(const std::array<OpcodeRow, n>& rows,
                                              const std::array<OpcodeRow, k>& more) {
    std::array<OpcodeRow, n + k> all{};
    for (std::size_t i = 0; i < n; ++i) all[i] = rows[i];
    for (std::size_t i = 0; i < k; ++i) all[n + i] = more[i];
    return all;
}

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
// below_io_page form may run only for pc < BELOW_IO_PAGE, and only while
// every read below the I/O page is plain (read_limit, cpu/memory_map.h);
// knowing that, the compiler drops the range tests of its instruction-stream
// reads.
template <const auto& rows, std::size_t i, bool below_io_page>
unsigned execute_row(unsigned pc) {
    if constexpr (below_io_page) {
        if (pc >= BELOW_IO_PAGE || read_limit < IO_PAGE || word_read_limit < IO_PAGE - 1) __builtin_unreachable();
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
    std::span<const OpcodeRow> rows;
    std::span<const Executor> executors;
    std::span<const Executor> executors_below_io_page;
};

template <const auto& rows>
inline constexpr auto executors_of = row_executors<rows>();

// A group's table over its rows and their executors.
template <const auto& rows>
constexpr GroupTable group_table() {
    return {rows, executors_of<rows>.anywhere, executors_of<rows>.below_io_page};
}

extern const GroupTable indexed_group_table;
extern const GroupTable immediate_group_table;
extern const GroupTable inherent_group_table;
extern const GroupTable direct_group_table;
extern const GroupTable branch_group_table;
extern const GroupTable extended_group_table;

// The same groups under the data sheet's rules; the branches are the same
// in both sets.
extern const GroupTable datasheet_indexed_group_table;
extern const GroupTable datasheet_immediate_group_table;
extern const GroupTable datasheet_inherent_group_table;
extern const GroupTable datasheet_direct_group_table;
extern const GroupTable datasheet_extended_group_table;

// The six of a set in one list, for whatever is built from all rows.
const std::array<const GroupTable*, 6>& group_tables(InstructionSet set);

// Every recognised opcode key's row once, in key order, in the session's
// instruction set: the executors, the listings and the assembler all ask
// here, so that they never disagree on a key.
std::span<const OpcodeRow> opcode_rows();

// The same for a given set, for a cache that keeps one index per set.
std::span<const OpcodeRow> opcode_rows(InstructionSet set);

// The row of a recognised opcode key in the session's set, or nullptr.
const OpcodeRow* find_opcode_row(uint16_t key);
