/*
 * Turns the bytes at an address into a complete listing line. The opcode key selects a table row,
 * which list_row expands, or else the byte is listed as a constant; both paths settle the length,
 * which the code bytes printed last depend on.
 */
#include "disasm/listing_line.h"

#include <cstdio>

#include "cpu/opcode_table.h"
#include "disasm/image.h"
#include "disasm/list_row.h"
#include "disasm/operand_format.h"

namespace {

void set_texts(ListingLine& line, const char* mnemonic, const char* cycles_text) {
    std::snprintf(line.mnemonic, sizeof line.mnemonic, "%s", mnemonic);
    std::snprintf(line.cycles_text, sizeof line.cycles_text, "%s", cycles_text);
}

// A constant keeps a listing in step with the bytes after it.
void list_constant(const InstructionBytes& bytes, ListingLine& line) {
    set_texts(line, "fcc", "??");
    line.length = 1;
    // The byte goes in raw, so a zero byte ends the text after the first slash.
    std::snprintf(line.operand, sizeof line.operand, "/%c/", bytes.byte(0));
}

// Needs the final line.length. The address part takes 10 characters and each byte 3, so five bytes
// give 10 + 15 = 25.
void append_code_bytes(const InstructionBytes& bytes, ListingLine& line) {
    char* codes = line.address_codes;
    constexpr std::size_t size = sizeof line.address_codes;
    std::size_t used = std::snprintf(codes, size, "%04X:     ", bytes.address);
    for (int k = 0; k < line.length; ++k) used += std::snprintf(codes + used, size - used, "%02X ", bytes.byte(k));
}

}  // namespace

void list_row(const OpcodeRow& row, const InstructionBytes& bytes, ListingLine& line) {
    set_texts(line, row.mnemonic, row.cycles_text);
    // The row's length must be in place before format_operand, which locates the operand bytes
    // from it; the offset bytes it returns are added afterwards.
    line.length = row.length;
    line.length = static_cast<int16_t>(line.length + format_operand(row, bytes, line));
}

ListingLine disassemble_instruction(const uint8_t* memory, uint16_t address) {
    const InstructionBytes bytes{memory, address};
    ListingLine line{};
    if (const OpcodeRow* row = find_opcode_row(bytes.opcode_key()))
        list_row(*row, bytes, line);
    else
        list_constant(bytes, line);
    append_code_bytes(bytes, line);
    return line;
}
