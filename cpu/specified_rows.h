#pragma once
#include <cstdint>

#include "cpu/branch_group_rows.h"
#include "cpu/direct_group_rows.h"
#include "cpu/extended_group_rows.h"
#include "cpu/immediate_group_rows.h"
#include "cpu/indexed_group_rows.h"
#include "cpu/inherent_group_rows.h"

// The row of a key in this system's instruction set, at compile time, for code
// that keeps an instruction's length and cycles as constants of its own (the
// threaded run loop's handlers); a key without a row gives an empty one.
// Copies rather than pointers, so that the search stays a constant
// expression in every build (the sanitizers make pointer tests non-constant).
template <const auto& rows>
constexpr bool find_row_in(uint16_t key, OpcodeRow& found) {
    for (const OpcodeRow& row : rows)
        if (row.key == key) {
            found = row;
            return true;
        }
    return false;
}

constexpr OpcodeRow specified_row(uint16_t key) {
    constexpr auto set = InstructionSet::specified;
    OpcodeRow row{};
    if (find_row_in<branch_rows>(key, row) || find_row_in<direct_rows<set>>(key, row) ||
        find_row_in<extended_rows<set>>(key, row) || find_row_in<immediate_rows<set>>(key, row) ||
        find_row_in<indexed_rows<set>>(key, row))
        return row;
    find_row_in<inherent_rows<set>>(key, row);
    return row;
}
