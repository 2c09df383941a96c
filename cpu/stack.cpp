/*
 * Pushes and pulls register sets with the stack chosen at run time, where the templates in the
 * header fix it at compile time. Each byte goes through the memory map and updates the stack
 * pointer in the machine at once.
 */
#include "cpu/stack.h"

#include "cpu/registers.h"

namespace {

uint16_t& stack_pointer(int use_u_stack) { return use_u_stack ? machine.u : machine.s; }

void push_byte(int use_u_stack, unsigned value) {
    uint16_t& sp = stack_pointer(use_u_stack);
    sp = static_cast<uint16_t>(sp - 1);
    mem_write(sp, value);
}

uint8_t pull_byte(int use_u_stack) {
    uint16_t& sp = stack_pointer(use_u_stack);
    const uint8_t value = mem_read(sp);
    sp = static_cast<uint16_t>(sp + 1);
    return value;
}

}  // namespace

int push_registers(int use_u_stack, unsigned mask) {
    int bytes = 0;
    for (unsigned bit = 0x80; bit != 0; bit >>= 1) {
        if (!(mask & bit)) continue;
        const uint16_t value = get_register_by_bit(use_u_stack, bit);
        // The low byte goes first, so the high byte ends at the lower address: $1234 pushed from
        // $8000 leaves $34 at $7FFF and $12 at $7FFE.
        push_byte(use_u_stack, value & 0xFF);
        ++bytes;
        if (bit >= 0x10) {
            push_byte(use_u_stack, value >> 8);
            ++bytes;
        }
    }
    return bytes;
}

int pull_registers(int use_u_stack, unsigned mask) {
    int bytes = 0;
    for (unsigned bit = 0x01; bit <= 0x80; bit <<= 1) {
        if (!(mask & bit)) continue;
        unsigned value = pull_byte(use_u_stack);
        ++bytes;
        if (bit >= 0x10) {
            value = value << 8 | pull_byte(use_u_stack);
            ++bytes;
        }
        set_register_by_bit(use_u_stack, bit, static_cast<uint16_t>(value));
    }
    return bytes;
}
