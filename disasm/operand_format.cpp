/*
 * Turns an instruction's bytes into the operand text of its listing line, choosing the layout by
 * the row's form. Register lists go to format_register_list and indexed operands to
 * format_indexed_operand, whose offset-byte count is passed back; the other forms add 0.
 * line.length must already hold the row's length, because operand bytes and branch targets are
 * found from it.
 */
#include "disasm/operand_format.h"

#include <cstdio>

#include "disasm/register_names.h"

namespace {

// Appends the name of every set bit, then drops the trailing comma; postbyte
// 0 gives the empty text. Push lists run from bit 7 down, pull lists from bit
// 0 up; the pull keys ($35, $37) are the odd ones.
void format_register_list(char* operand, std::size_t size, const OpcodeRow& row, uint8_t postbyte) {
    const bool pull = row.key & 1, u_stack = row.form == OperandForm::register_list_u;
    const char* const* names = pull ? (u_stack ? pulu_register_names : puls_register_names)
                                    : (u_stack ? pshu_register_names : pshs_register_names);
    std::size_t used = 0;
    for (int i = 0; i < 8; ++i) {
        int bit = pull ? i : 7 - i;
        // All eight names together take 19 characters, so used stays below the 24 of line.operand
        // and size - used cannot wrap.
        if (postbyte & 1 << bit) used += std::snprintf(operand + used, size - used, "%s", names[i]);
    }
    operand[used > 0 ? used - 1 : 0] = '\0';
}

}  // namespace

int format_operand(const OpcodeRow& row, const InstructionBytes& bytes, ListingLine& line) {
    char* operand = line.operand;
    constexpr std::size_t size = sizeof line.operand;
    const int length = line.length;
    const uint8_t postbyte = bytes.byte(1);
    switch (row.form) {
    case OperandForm::none: operand[0] = '\0'; break;
    case OperandForm::immediate_8: std::snprintf(operand, size, "#$%02x", bytes.byte(length - 1)); break;
    case OperandForm::immediate_16: std::snprintf(operand, size, "#$%04x", bytes.word(length - 2)); break;
    case OperandForm::register_list_s:
    case OperandForm::register_list_u: format_register_list(operand, size, row, postbyte); break;
    case OperandForm::register_pair:
        std::snprintf(operand, size, "%s,%s", transfer_registers[postbyte >> 4].name,
                      transfer_registers[postbyte & 0x0F].name);
        break;
    case OperandForm::direct: std::snprintf(operand, size, "<$%02x", bytes.byte(length - 1)); break;
    case OperandForm::extended: std::snprintf(operand, size, ">$%04x", bytes.word(length - 2)); break;
    case OperandForm::indexed: return format_indexed_operand(bytes, line);
    case OperandForm::relative_8:
        // The offset is signed and counts from the next instruction: at $1000 with length 2, an
        // offset byte of $FE gives $1000 + 2 - 2 = $1000.
        std::snprintf(operand, size, "$%04x",
                      static_cast<uint16_t>(bytes.address + length + static_cast<int8_t>(bytes.byte(length - 1))));
        break;
    case OperandForm::relative_16:
        // The word needs no sign extension, as the cast wraps to 16 bits: at $1000 with length 3,
        // $FFFD gives $1000.
        std::snprintf(operand, size, "$%04x", static_cast<uint16_t>(bytes.address + length + bytes.word(length - 2)));
        break;
    }
    return 0;
}
