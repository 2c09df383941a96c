#pragma once
#include <array>
#include <cstdint>

// The indexed postbyte forms, the one description that executing, listing
// and assembling an indexed operand all read. A postbyte with bit 7 clear is
// a 5-bit offset from R; with bit 7 set its low four bits pick a row of
// indexed_forms and bit 4 asks for the row's indirect form. Bits 6 and 5 name
// R (X, Y, U, S) in every form but the extended indirect one. An assembler
// finds the row of an operand by its base, offset, step and offset bytes.

// R by bits 6 and 5, as the forms' texts name it.
inline constexpr char index_register_letters[4] = {'x', 'y', 'u', 's'};

// Where the address starts.
enum class IndexedBase : uint8_t {
    index,     // the register R
    pc,        // the address of the next instruction, past the offset bytes
    absolute,  // none: the offset is the address (extended indirect)
};

// What is added to the base.
enum class IndexedOffset : uint8_t {
    none,
    b,  // B taken as signed
    a,  // A taken as signed
    d,
    constant,  // the postbyte's low five bits or the offset bytes; signed but in 16 bits
};

// The cycle count of a form that does not exist. A postbyte that names no
// form gives the address $0000, with no offset bytes and no extra cycles,
// and lists as undefined_indexed_syntax.
inline constexpr uint8_t no_form = 0xFF;

struct IndexedForm {
    // Listing text, without the brackets of the indirect form: %c stands for
    // the register letter, %d for the signed offset in decimal and %04x for
    // an address.
    const char* syntax;
    IndexedBase base;
    IndexedOffset offset;
    int8_t step;              // R moved by this much: before the access when negative, after it when positive
    uint8_t offset_bytes;     // after the postbyte
    uint8_t cycles;           // extra cycles of the plain form, or no_form
    uint8_t indirect_cycles;  // and of the indirect one, or no_form

    constexpr bool plain() const { return cycles != no_form; }
    constexpr bool indirect_allowed() const { return indirect_cycles != no_form; }
    constexpr bool exists(bool indirect) const { return indirect ? indirect_allowed() : plain(); }
    constexpr uint8_t extra_cycles(bool indirect) const { return indirect ? indirect_cycles : cycles; }
};

// The listing text of a postbyte that names no form.
inline constexpr const char* undefined_indexed_syntax = "?,?";

// Postbyte bit 7 clear: n,R with n from -16 to 15.
inline constexpr IndexedForm offset5_form = {"%d,%c", IndexedBase::index, IndexedOffset::constant, 0, 0, 1, no_form};

inline constexpr std::array<IndexedForm, 16> indexed_forms = [] {
    using enum IndexedBase;
    constexpr auto b = IndexedOffset::b, a = IndexedOffset::a, d = IndexedOffset::d, n = IndexedOffset::constant,
                   no = IndexedOffset::none;
    // Neither plain nor indirect; only the cycle columns count.
    constexpr IndexedForm undefined = {undefined_indexed_syntax, index, no, 0, 0, no_form, no_form};
    return std::array<IndexedForm, 16>{{
        // syntax      base      offset step bytes cycles indirect  postbyte AND $9F
        {",%c+",       index,    no,  1,  0,   2,       no_form},  // $80
        {",%c++",      index,    no,  2,  0,   3,       6},        // $81, $91
        {",-%c",       index,    no, -1,  0,   2,       no_form},  // $82
        {",--%c",      index,    no, -2,  0,   3,       6},        // $83, $93
        {",%c",        index,    no,  0,  0,   0,       3},        // $84, $94
        {"b,%c",       index,    b,   0,  0,   1,       4},        // $85, $95
        {"a,%c",       index,    a,   0,  0,   1,       4},        // $86, $96
        undefined,                                                 // $87, $97
        {"%d,%c",      index,    n,   0,  1,   1,       4},        // $88, $98
        {"%d,%c",      index,    n,   0,  2,   4,       7},        // $89, $99
        undefined,                                                 // $8A, $9A
        {"d,%c",       index,    d,   0,  0,   4,       7},        // $8B, $9B
        {"$%04x,pcr",  pc,       n,   0,  1,   1,       4},        // $8C, $9C
        {"$%04x,pcr",  pc,       n,   0,  2,   5,       8},        // $8D, $9D
        undefined,                                                 // $8E, $9E
        {"$%04x",      absolute, n,   0,  2,   no_form, 5},        // $9F only, [n]; $8F names no form
    }};
}();

constexpr bool is_indirect_postbyte(unsigned postbyte) { return (postbyte & 0x90) == 0x90; }

constexpr const IndexedForm& indexed_form_of(unsigned postbyte) {
    return postbyte & 0x80 ? indexed_forms[postbyte & 0x0F] : offset5_form;
}

// The row of indexed_forms with this base, offset, step and offset bytes, of
// the forms that exist plain or indirect; indexed_forms.size() for none.
constexpr unsigned indexed_form_row(IndexedBase base, IndexedOffset offset, int step = 0, unsigned offset_bytes = 0) {
    for (unsigned row = 0; row < indexed_forms.size(); ++row) {
        const IndexedForm& form = indexed_forms[row];
        if ((form.plain() || form.indirect_allowed()) && form.base == base && form.offset == offset &&
            form.step == step && form.offset_bytes == offset_bytes)
            return row;
    }
    return indexed_forms.size();
}

// The postbyte of the form at a row of indexed_forms, with R by its number
// in index_register_letters (ignored by the extended indirect form's reader).
constexpr uint8_t indexed_postbyte(unsigned row, unsigned index_register, bool indirect) {
    return static_cast<uint8_t>(0x80 | index_register << 5 | (indirect ? 0x10 : 0) | row);
}

// The postbyte of n,R with n from -16 to 15.
constexpr uint8_t offset5_postbyte(unsigned index_register, int offset) {
    return static_cast<uint8_t>(index_register << 5 | (offset & 0x1F));
}

// The 5-bit offset of a postbyte with bit 7 clear, -16 to 15: shifted to the
// top of a word and back.
constexpr int offset5_of(unsigned postbyte) { return static_cast<int32_t>(postbyte << 27) >> 27; }
