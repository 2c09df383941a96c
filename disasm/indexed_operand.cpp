#include <cstdio>

#include "disasm/operand_format.h"
#include "disasm/register_names.h"

namespace {

// What follows the postbyte, and how a form's text uses it.
enum class Offset {
    none,        // text takes the register letter only
    signed_8,    // text takes the offset in decimal, then the letter
    signed_16,
    pcr_8,       // text takes the next instruction's address plus the offset
    pcr_16,
    address_16,  // text takes the two bytes as an address
};

struct IndexedForm {
    const char* text;
    Offset offset;
};

// The forms of a postbyte with bit 7 set, by its low five bits.
constexpr IndexedForm indexed_forms[32] = {
    {",%c+", Offset::none},            // $80
    {",%c++", Offset::none},           // $81
    {",-%c", Offset::none},            // $82
    {",--%c", Offset::none},           // $83
    {",%c", Offset::none},             // $84
    {"b,%c", Offset::none},            // $85
    {"a,%c", Offset::none},            // $86
    {"?,?", Offset::none},             // $87
    {"%d,%c", Offset::signed_8},       // $88
    {"%d,%c", Offset::signed_16},      // $89
    {"?,?", Offset::none},             // $8A
    {"d,%c", Offset::none},            // $8B
    {"$%04x,pcr", Offset::pcr_8},      // $8C
    {"$%04x,pcr", Offset::pcr_16},     // $8D
    {"?,?", Offset::none},             // $8E
    {"?,?", Offset::none},             // $8F
    {"?,?", Offset::none},             // $90
    {"[,%c++]", Offset::none},         // $91
    {"?,?", Offset::none},             // $92
    {"[,--%c]", Offset::none},         // $93
    {"[,%c]", Offset::none},           // $94
    {"[b,%c]", Offset::none},          // $95
    {"[a,%c]", Offset::none},          // $96
    {"?,?", Offset::none},             // $97
    {"[%d,%c]", Offset::signed_8},     // $98
    {"[%d,%c]", Offset::signed_16},    // $99
    {"?,?", Offset::none},             // $9A
    {"[d,%c]", Offset::none},          // $9B
    {"[$%04x,pcr]", Offset::pcr_8},    // $9C
    {"[$%04x,pcr]", Offset::pcr_16},   // $9D
    {"?,?", Offset::none},             // $9E
    {"[$%04x]", Offset::address_16},   // $9F
};

int offset_bytes(Offset offset) {
    switch (offset) {
    case Offset::none: return 0;
    case Offset::signed_8:
    case Offset::pcr_8: return 1;
    default: return 2;
    }
}

}  // namespace

int format_indexed_operand(const InstructionBytes& bytes, ListingLine& line) {
    char* operand = line.operand;
    constexpr std::size_t size = sizeof line.operand;
    int length = line.length;
    uint8_t postbyte = bytes.byte(length - 1);
    char letter = index_register_letters[postbyte >> 5 & 3];

    if (!(postbyte & 0x80)) {
        int offset = (postbyte & 0x1F) - (postbyte & 0x10 ? 32 : 0);
        std::snprintf(operand, size, "%d,%c", offset, letter);
        return 0;
    }

    const IndexedForm& form = indexed_forms[postbyte & 0x1F];
    int next = bytes.address + length + offset_bytes(form.offset);
    switch (form.offset) {
    case Offset::none: std::snprintf(operand, size, form.text, letter); break;
    case Offset::signed_8:
        std::snprintf(operand, size, form.text, static_cast<int8_t>(bytes.byte(length)), letter);
        break;
    case Offset::signed_16:
        std::snprintf(operand, size, form.text, static_cast<int16_t>(bytes.word(length)), letter);
        break;
    case Offset::pcr_8:
        std::snprintf(operand, size, form.text, static_cast<uint16_t>(next + static_cast<int8_t>(bytes.byte(length))));
        break;
    case Offset::pcr_16:
        std::snprintf(operand, size, form.text, static_cast<uint16_t>(next + bytes.word(length)));
        break;
    case Offset::address_16: std::snprintf(operand, size, form.text, bytes.word(length)); break;
    }
    return offset_bytes(form.offset);
}
