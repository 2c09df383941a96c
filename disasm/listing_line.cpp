#include "disasm/listing_line.h"

#include <cstdio>

#include "disasm/group_table.h"
#include "disasm/groups.h"
#include "disasm/image.h"

ListingLine listing_line;

namespace {

// A byte that starts no instruction lists as a one-byte constant, so that a
// listing stays in step with the bytes after it.
void list_constant(uint16_t address) {
    disasm::start_line("fcc", 1);
    std::snprintf(listing_line.operand, sizeof listing_line.operand, "/%c/", disasm::image_byte(address, 0));
    disasm::finish_line("??");
}

void append_code_bytes(uint16_t address) {
    char* codes = listing_line.address_codes;
    constexpr std::size_t size = sizeof listing_line.address_codes;
    std::size_t used = std::snprintf(codes, size, "%04X:     ", address);
    for (int k = 0; k < listing_line.length; ++k)
        used += std::snprintf(codes + used, size - used, "%02X ", disasm::image_byte(address, k));
}

}  // namespace

void disassemble_instruction(uint16_t address) {
    if (!disasm_immediate_group(address) && !disasm_direct_group(address) && !disasm_indexed_group(address) &&
        !disasm_extended_group(address) && !disasm_inherent_group(address) && !disasm_branch_group(address))
        list_constant(address);
    append_code_bytes(address);
}
