#include "disasm/operand_format.h"

#include <cstdio>

#include "disasm/image.h"
#include "disasm/listing_line.h"
#include "disasm/register_names.h"

using disasm::image_byte;
using disasm::image_word;

namespace {

char* const operand = listing_line.operand;
constexpr std::size_t operand_size = sizeof listing_line.operand;

// Appends the name of every set bit in the table's order, then drops the
// trailing comma; postbyte 0 gives the empty text.
void format_register_list(const char* const names[8], bool from_bit_7, uint8_t postbyte) {
    std::size_t used = 0;
    for (int i = 0; i < 8; ++i) {
        int bit = from_bit_7 ? 7 - i : i;
        if (postbyte & 1 << bit)
            used += std::snprintf(operand + used, operand_size - used, "%s", names[i]);
    }
    operand[used > 0 ? used - 1 : 0] = '\0';
}

void format_register_pair(uint8_t postbyte) {
    std::snprintf(operand, operand_size, "%s,%s", transfer_register_names[postbyte >> 4],
                  transfer_register_names[postbyte & 0x0F]);
}

}  // namespace

void format_immediate_operand(int form, uint16_t address) {
    int length = listing_line.length;
    uint8_t postbyte = image_byte(address, 1);
    switch (form) {
    case IMMEDIATE_8: std::snprintf(operand, operand_size, "#$%02x", image_byte(address, length - 1)); break;
    case IMMEDIATE_16: std::snprintf(operand, operand_size, "#$%04x", image_word(address, length - 2)); break;
    case PSHS_LIST: format_register_list(pshs_register_names, true, postbyte); break;
    case PULS_LIST: format_register_list(puls_register_names, false, postbyte); break;
    case PSHU_LIST: format_register_list(pshu_register_names, true, postbyte); break;
    case PULU_LIST: format_register_list(pulu_register_names, false, postbyte); break;
    case TFR_PAIR:
    case EXG_PAIR: format_register_pair(postbyte); break;
    }
}

void format_direct_operand(uint16_t address) {
    std::snprintf(operand, operand_size, "<$%02x", image_byte(address, listing_line.length - 1));
}

void format_extended_operand(uint16_t address) {
    std::snprintf(operand, operand_size, ">$%04x", image_word(address, listing_line.length - 2));
}

void format_relative_operand(int size, uint16_t address) {
    int length = listing_line.length;
    int offset = size == 1 ? static_cast<int8_t>(image_byte(address, length - 1))
                           : static_cast<int16_t>(image_word(address, length - 2));
    std::snprintf(operand, operand_size, "$%04x", static_cast<uint16_t>(address + length + offset));
}
