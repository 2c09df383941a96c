/*
 * Resolves indexed postbytes with bit 7 set to an effective address. The entry point picks the
 * form, base_address computes the address while updating the index register and stepping pc over
 * offset bytes, and the entry point then charges cycles and follows any indirection. On entry pc
 * must be just past the postbyte, because offsets are read from there.
 */
#include "cpu/indexed_address.h"

namespace {

// Sign extension relies on 16-bit wraparound: 0xFE becomes 0xFFFE, so adding it subtracts 2.
uint16_t signed_byte(unsigned value) { return static_cast<uint16_t>(value & 0x80 ? value - 0x100 : value); }

uint16_t offset_byte() {
    machine.pc = static_cast<uint16_t>(machine.pc + 1);
    return signed_byte(mem_read(static_cast<uint16_t>(machine.pc - 1)));
}

uint16_t offset_word() {
    machine.pc = static_cast<uint16_t>(machine.pc + 2);
    return mem_read_word(static_cast<uint16_t>(machine.pc - 2));
}

// Address and extra cycles of a form before any indirection; false for the
// illegal forms.
bool base_address(unsigned form, uint16_t& reg, uint16_t& address, int& cycles) {
    switch (form) {
        case 0x80: address = reg++; cycles = 2; return true;
        case 0x81: case 0x91: address = reg; reg = static_cast<uint16_t>(reg + 2); cycles = 3; return true;
        case 0x82: address = --reg; cycles = 2; return true;
        case 0x83: case 0x93: reg = static_cast<uint16_t>(reg - 2); address = reg; cycles = 3; return true;
        case 0x84: case 0x94: address = reg; cycles = 0; return true;
        case 0x85: case 0x95: address = static_cast<uint16_t>(reg + signed_byte(machine.b)); cycles = 1; return true;
        case 0x86: case 0x96: address = static_cast<uint16_t>(reg + signed_byte(machine.a)); cycles = 1; return true;
        case 0x88: case 0x98: address = static_cast<uint16_t>(reg + offset_byte()); cycles = 1; return true;
        case 0x89: case 0x99: address = static_cast<uint16_t>(reg + offset_word()); cycles = 4; return true;
        case 0x8B: case 0x9B: address = static_cast<uint16_t>(reg + (machine.a << 8 | machine.b)); cycles = 4; return true;
        case 0x8C: case 0x9C: {
            // Fetched in its own statement because the fetch moves pc, and the offset counts from
            // the byte after it.
            const uint16_t offset = offset_byte();
            address = static_cast<uint16_t>(machine.pc + offset);
            cycles = 1;
            return true;
        }
        case 0x8D: case 0x9D: {
            const uint16_t offset = offset_word();
            address = static_cast<uint16_t>(machine.pc + offset);
            cycles = 5;
            return true;
        }
        case 0x9F: address = offset_word(); cycles = 2; return true;
        // Illegal forms, such as 0x87 or 0x90, leave the register, pc and cycles untouched.
        default: return false;
    }
}

}  // namespace

// An indirect form costs 3 cycles more than its plain twin; the extended
// indirect [n] counts as a 2-cycle form before that.
uint16_t indexed_address_long_form(unsigned postbyte) {
    // Drops register bits 6 and 5, so 0xA4 (,Y) becomes form 0x84.
    const unsigned form = postbyte & 0x9F;
    uint16_t address = 0;
    int cycles = 0;
    if (!base_address(form, indexed_register(postbyte), address, cycles)) return 0;
    const bool indirect = form & 0x10;
    if (indirect) cycles += 3;
    machine.instruction_cycles = static_cast<uint16_t>(machine.instruction_cycles + cycles);
    // The pointer is read after any register update, but from the address already captured.
    return indirect ? mem_read_word(address) : address;
}
