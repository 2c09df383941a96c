#include "disasm/operand_format.h"

#include <cstdio>

#include "disasm/register_names.h"

namespace {

// Appends the name of every set bit in the table's order, then drops the
// trailing comma; postbyte 0 gives the empty text.
void format_register_list(char* operand, std::size_t size, const char* const names[8], bool from_bit_7,
                          uint8_t postbyte) {
    std::size_t used = 0;
    for (int i = 0; i < 8; ++i) {
        int bit = from_bit_7 ? 7 - i : i;
        if (postbyte & 1 << bit) used += std::snprintf(operand + used, size - used, "%s", names[i]);
    }
    operand[used > 0 ? used - 1 : 0] = '\0';
}

// The pull keys ($35, $37) are the odd ones of each pair.
bool is_pull(const OpcodeRow& row) { return row.key & 1; }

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
        if (is_pull(row))
            format_register_list(operand, size, puls_register_names, false, postbyte);
        else
            format_register_list(operand, size, pshs_register_names, true, postbyte);
        break;
    case OperandForm::register_list_u:
        if (is_pull(row))
            format_register_list(operand, size, pulu_register_names, false, postbyte);
        else
            format_register_list(operand, size, pshu_register_names, true, postbyte);
        break;
    case OperandForm::register_pair:
        std::snprintf(operand, size, "%s,%s", transfer_register_names[postbyte >> 4],
                      transfer_register_names[postbyte & 0x0F]);
        break;
    case OperandForm::direct: std::snprintf(operand, size, "<$%02x", bytes.byte(length - 1)); break;
    case OperandForm::extended: std::snprintf(operand, size, ">$%04x", bytes.word(length - 2)); break;
    case OperandForm::indexed: return format_indexed_operand(bytes, line);
    case OperandForm::relative_8:
        std::snprintf(operand, size, "$%04x",
                      static_cast<uint16_t>(bytes.address + length + static_cast<int8_t>(bytes.byte(length - 1))));
        break;
    case OperandForm::relative_16:
        std::snprintf(operand, size, "$%04x", static_cast<uint16_t>(bytes.address + length + bytes.word(length - 2)));
        break;
    }
    return 0;
}
