#include <cstdio>

#include "cpu/indexed_forms.h"
#include "disasm/operand_format.h"

namespace {

// The offset as the form's text prints it: signed, from the postbyte or
// from the offset bytes at `at`.
int signed_offset(const IndexedForm& form, const InstructionBytes& bytes, int at, uint8_t postbyte) {
    switch (form.offset_bytes) {
    case 0: return offset5_of(postbyte);
    case 1: return static_cast<int8_t>(bytes.byte(at));
    default: return static_cast<int16_t>(bytes.word(at));
    }
}

// The form's text without the brackets of indirection. A PC-relative value
// is the next instruction's address plus the offset.
void format_form(char* text, std::size_t size, const IndexedForm& form, const InstructionBytes& bytes, int length,
                 uint8_t postbyte) {
    const char letter = index_register_letters[postbyte >> 5 & 3];
    switch (form.base) {
    case IndexedBase::index:
        if (form.offset == IndexedOffset::constant)
            std::snprintf(text, size, form.syntax, signed_offset(form, bytes, length, postbyte), letter);
        else
            std::snprintf(text, size, form.syntax, letter);
        break;
    case IndexedBase::pc:
        std::snprintf(text, size, form.syntax,
                      static_cast<uint16_t>(bytes.address + length + form.offset_bytes +
                                            signed_offset(form, bytes, length, postbyte)));
        break;
    case IndexedBase::absolute: std::snprintf(text, size, form.syntax, bytes.word(length)); break;
    }
}

}  // namespace

int format_indexed_operand(const InstructionBytes& bytes, ListingLine& line) {
    constexpr std::size_t size = sizeof line.operand;
    const int length = line.length;
    const uint8_t postbyte = bytes.byte(length - 1);
    const IndexedForm& form = indexed_form_of(postbyte);
    const bool indirect = is_indirect_postbyte(postbyte);
    if (!form.exists(indirect)) {
        std::snprintf(line.operand, size, "%s", undefined_indexed_syntax);
        return 0;
    }
    if (!indirect) {
        format_form(line.operand, size, form, bytes, length, postbyte);
    } else {
        char text[size - 2];  // room for the brackets
        format_form(text, sizeof text, form, bytes, length, postbyte);
        std::snprintf(line.operand, size, "[%s]", text);
    }
    return form.offset_bytes;
}
