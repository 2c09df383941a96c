#pragma once
#include <cstdint>

#include "cpu/alu.h"

// The operations that find their operand by immediate, direct, indexed or
// extended addressing, one row each as the data sheet's instruction tables
// lay them out: the mnemonic, the register, what the operation does, the
// arithmetic unit's operation that forms its result and flags, whether the
// two instruction sets' rules for it differ, and its opcode key and base
// cycles in each addressing mode, the read-modify-write operations also on
// A and B (NEGA, NEGB). Expanded at compile time into the group rows
// (cpu/operation_rows.h) and into the threaded loop's handlers
// (session/threaded_handlers.h).

// What an operation does with its register R and its operand M.
enum class OperationKind : uint8_t {
    byte_arithmetic,     // R := unit(R, M)
    byte_compare,        // unit(R, M, for the flags only: CMP and BIT
    load_byte,           // R := M
    store_byte,          // M := R
    modify_memory,       // M := unit(M)
    test_memory,         // unit(M, for the flags only
    clear_memory,        // M := 0, written without a read
    word_arithmetic,     // R := unit(R, M:M+1)
    word_compare,        // unit(R, M:M+1, for the flags only
    load_word,           // R := M:M+1
    store_word,          // M:M+1 := R
    jump,                // PC := the address
    jump_to_subroutine,  // push PC, PC := the address
};

enum class OperationRegister : uint8_t { none, a, b, d, x, y, u, s };

// Whether the data sheet's rules for the operation's result or flags differ
// from this system's; only then are its executors built for each set.
enum class Rules : uint8_t { shared, by_set };

// Which sets have the operation: the data sheet alone has ASR.
enum class InSets : uint8_t { both, datasheet };

// An operation's opcode key and base cycles in one addressing mode; no
// cycles, no such mode. The listing's cycle text is ~N, with a + after it in
// the indexed mode (the postbyte's form adds cycles, unless plus is false.
struct ModeCell {
    uint16_t key = 0;
    uint8_t cycles = 0;
    bool plus = true;
};

// The same on an accumulator, with the form's own mnemonic.
struct AccumulatorCell {
    uint16_t key = 0;
    uint8_t cycles = 0;
    const char* mnemonic = nullptr;
};

// Where an operation finds its operand; the group of the last two is the
// inherent one.
enum class AddressMode : uint8_t { immediate, direct, indexed, extended, accumulator_a, accumulator_b };

struct OperationRow {
    const char* mnemonic;
    OperationRegister reg;
    OperationKind kind;
    AluOp unit;  // not read by the jumps, which change no flag
    Rules rules;
    ModeCell immediate, direct, indexed, extended;
    AccumulatorCell on_a = {}, on_b = {};
    InSets sets = InSets::both;
};

// The columns' names unqualified within the table's own scope.
struct OperationTable {
    using enum OperationRegister;
    using enum OperationKind;
    using enum Rules;

    // clang-format off
    static constexpr OperationRow rows[] = {
        // mnemonic reg kind                unit   rules   immediate    direct       indexed            extended     A, B
        {"suba", a,    byte_arithmetic,     sub8,  by_set, {0x80, 2},   {0x90, 4},   {0xA0, 4},         {0xB0, 5}},
        {"cmpa", a,    byte_compare,        sub8,  by_set, {0x81, 2},   {0x91, 4},   {0xA1, 4},         {0xB1, 5}},
        {"sbca", a,    byte_arithmetic,     sbc8,  by_set, {0x82, 2},   {0x92, 4},   {0xA2, 4},         {0xB2, 5}},
        {"anda", a,    byte_arithmetic,     and8,  shared, {0x84, 2},   {0x94, 4},   {0xA4, 4},         {0xB4, 5}},
        {"bita", a,    byte_compare,        and8,  shared, {0x85, 2},   {0x95, 4},   {0xA5, 4},         {0xB5, 5}},
        {"lda",  a,    load_byte,           tst8,  shared, {0x86, 2},   {0x96, 4},   {0xA6, 4},         {0xB6, 5}},
        {"sta",  a,    store_byte,          tst8,  shared, {},          {0x97, 4},   {0xA7, 4},         {0xB7, 5}},
        {"eora", a,    byte_arithmetic,     eor8,  shared, {0x88, 2},   {0x98, 4},   {0xA8, 4},         {0xB8, 5}},
        {"adca", a,    byte_arithmetic,     adc8,  shared, {0x89, 2},   {0x99, 4},   {0xA9, 4},         {0xB9, 5}},
        {"ora",  a,    byte_arithmetic,     or8,   shared, {0x8A, 2},   {0x9A, 4},   {0xAA, 4},         {0xBA, 5}},
        {"adda", a,    byte_arithmetic,     add8,  shared, {0x8B, 2},   {0x9B, 4},   {0xAB, 4},         {0xBB, 5}},
        {"subb", b,    byte_arithmetic,     sub8,  by_set, {0xC0, 2},   {0xD0, 4},   {0xE0, 4},         {0xF0, 5}},
        {"cmpb", b,    byte_compare,        sub8,  by_set, {0xC1, 2},   {0xD1, 4},   {0xE1, 4},         {0xF1, 5}},
        {"sbcb", b,    byte_arithmetic,     sbc8,  by_set, {0xC2, 2},   {0xD2, 4},   {0xE2, 4},         {0xF2, 5}},
        {"andb", b,    byte_arithmetic,     and8,  shared, {0xC4, 2},   {0xD4, 4},   {0xE4, 4},         {0xF4, 5}},
        {"bitb", b,    byte_compare,        and8,  shared, {0xC5, 2},   {0xD5, 4},   {0xE5, 4},         {0xF5, 5}},
        {"ldb",  b,    load_byte,           tst8,  shared, {0xC6, 2},   {0xD6, 4},   {0xE6, 4},         {0xF6, 5}},
        {"stb",  b,    store_byte,          tst8,  shared, {},          {0xD7, 4},   {0xE7, 4},         {0xF7, 5}},
        {"eorb", b,    byte_arithmetic,     eor8,  shared, {0xC8, 2},   {0xD8, 4},   {0xE8, 4},         {0xF8, 5}},
        {"adcb", b,    byte_arithmetic,     adc8,  shared, {0xC9, 2},   {0xD9, 4},   {0xE9, 4},         {0xF9, 5}},
        {"orb",  b,    byte_arithmetic,     or8,   shared, {0xCA, 2},   {0xDA, 4},   {0xEA, 4},         {0xFA, 5}},
        {"addb", b,    byte_arithmetic,     add8,  shared, {0xCB, 2},   {0xDB, 4},   {0xEB, 4},         {0xFB, 5}},
        {"subd", d,    word_arithmetic,     sub16, by_set, {0x83, 4},   {0x93, 6},   {0xA3, 6},         {0xB3, 7}},
        {"addd", d,    word_arithmetic,     add16, by_set, {0xC3, 4},   {0xD3, 6},   {0xE3, 6},         {0xF3, 7}},
        {"cmpd", d,    word_compare,        sub16, by_set, {0x1083, 5}, {0x1093, 7}, {0x10A3, 7},       {0x10B3, 8}},
        {"cmpx", x,    word_compare,        sub16, by_set, {0x8C, 4},   {0x9C, 6},   {0xAC, 6},         {0xBC, 7}},
        {"cmpy", y,    word_compare,        sub16, by_set, {0x108C, 5}, {0x109C, 7}, {0x10AC, 7},       {0x10BC, 8}},
        {"cmpu", u,    word_compare,        sub16, by_set, {0x1183, 5}, {0x1193, 7}, {0x11A3, 7},       {0x11B3, 8}},
        {"cmps", s,    word_compare,        sub16, by_set, {0x118C, 5}, {0x119C, 7}, {0x11AC, 7},       {0x11BC, 8}},
        {"ldd",  d,    load_word,           tst16, shared, {0xCC, 3},   {0xDC, 5},   {0xEC, 5, false},  {0xFC, 6}},
        {"ldx",  x,    load_word,           tst16, shared, {0x8E, 3},   {0x9E, 5},   {0xAE, 5, false},  {0xBE, 6}},
        {"ldy",  y,    load_word,           tst16, shared, {0x108E, 4}, {0x109E, 6}, {0x10AE, 6},       {0x10BE, 7}},
        {"ldu",  u,    load_word,           tst16, shared, {0xCE, 3},   {0xDE, 5},   {0xEE, 5},         {0xFE, 6}},
        {"lds",  s,    load_word,           tst16, shared, {0x10CE, 4}, {0x10DE, 6}, {0x10EE, 6},       {0x10FE, 7}},
        {"std",  d,    store_word,          tst16, shared, {},          {0xDD, 5},   {0xED, 5},         {0xFD, 6}},
        {"stx",  x,    store_word,          tst16, shared, {},          {0x9F, 5},   {0xAF, 5},         {0xBF, 6}},
        {"sty",  y,    store_word,          tst16, shared, {},          {0x109F, 6}, {0x10AF, 6},       {0x10BF, 7}},
        {"stu",  u,    store_word,          tst16, shared, {},          {0xDF, 5},   {0xEF, 5},         {0xFF, 6}},
        {"sts",  s,    store_word,          tst16, shared, {},          {0x10DF, 6}, {0x10EF, 6},       {0x10FF, 7}},
        {"neg",  none, modify_memory,       neg8,  by_set, {},          {0x00, 6},   {0x60, 6},         {0x70, 7}, {0x40, 2, "nega"}, {0x50, 2, "negb"}},
        {"com",  none, modify_memory,       com8,  shared, {},          {0x03, 6},   {0x63, 6},         {0x73, 7}, {0x43, 2, "coma"}, {0x53, 2, "comb"}},
        {"lsr",  none, modify_memory,       lsr8,  by_set, {},          {0x04, 6},   {0x64, 6},         {0x74, 7}, {0x44, 2, "lsra"}, {0x54, 2, "lsrb"}},
        {"ror",  none, modify_memory,       ror8,  shared, {},          {0x06, 6},   {0x66, 6},         {0x76, 7}, {0x46, 2, "rora"}, {0x56, 2, "rorb"}},
        {"asr",  none, modify_memory,       asr8,  shared, {},          {0x07, 6},   {0x67, 6},         {0x77, 7}, {0x47, 2, "asra"}, {0x57, 2, "asrb"}, InSets::datasheet},
        {"asl",  none, modify_memory,       asl8,  by_set, {},          {0x08, 6},   {0x68, 6},         {0x78, 7}, {0x48, 2, "asla"}, {0x58, 2, "aslb"}},
        {"rol",  none, modify_memory,       rol8,  shared, {},          {0x09, 6},   {0x69, 6},         {0x79, 7}, {0x49, 2, "rola"}, {0x59, 2, "rolb"}},
        {"dec",  none, modify_memory,       dec8,  by_set, {},          {0x0A, 6},   {0x6A, 6},         {0x7A, 7}, {0x4A, 2, "deca"}, {0x5A, 2, "decb"}},
        {"inc",  none, modify_memory,       inc8,  by_set, {},          {0x0C, 6},   {0x6C, 6},         {0x7C, 7}, {0x4C, 2, "inca"}, {0x5C, 2, "incb"}},
        {"tst",  none, test_memory,         tst8,  shared, {},          {0x0D, 6},   {0x6D, 6},         {0x7D, 7}, {0x4D, 2, "tsta"}, {0x5D, 2, "tstb"}},
        {"clr",  none, clear_memory,        clr8,  shared, {},          {0x0F, 6},   {0x6F, 6},         {0x7F, 7}, {0x4F, 2, "clra"}, {0x5F, 2, "clrb"}},
        {"jmp",  none, jump,                tst8,  shared, {},          {0x0E, 3},   {0x6E, 3},         {0x7E, 4}},
        {"jsr",  none, jump_to_subroutine,  tst8,  shared, {},          {0x9D, 7},   {0xAD, 7},         {0xBD, 8}},
    };
    // clang-format on
};

inline constexpr const auto& operation_table = OperationTable::rows;

inline constexpr AddressMode address_modes[] = {AddressMode::immediate,     AddressMode::direct,
                                                AddressMode::indexed,       AddressMode::extended,
                                                AddressMode::accumulator_a, AddressMode::accumulator_b};

// An operation's key and cycles in a mode.
constexpr ModeCell cell_in(const OperationRow& row, AddressMode mode) {
    switch (mode) {
        case AddressMode::immediate: return row.immediate;
        case AddressMode::direct: return row.direct;
        case AddressMode::indexed: return row.indexed;
        case AddressMode::extended: return row.extended;
        case AddressMode::accumulator_a: return {row.on_a.key, row.on_a.cycles};
        case AddressMode::accumulator_b: return {row.on_b.key, row.on_b.cycles};
    }
    return {};
}
