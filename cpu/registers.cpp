#include "cpu/registers.h"

uint16_t get_register_by_code(unsigned code) {
    switch (code) {
        case 0: return get_d();
        case 1: return machine.x;
        case 2: return machine.y;
        case 3: return machine.u;
        case 4: return machine.s;
        case 5: return machine.pc;
        case 8: return machine.a;
        case 9: return machine.b;
        case 10: return machine.cc;
        case 11: return machine.dp;
        default: return 0;
    }
}

void set_register_by_code(unsigned code, uint16_t value) {
    const uint16_t low = value & 0xFF;
    switch (code) {
        case 0: set_d(value); break;
        case 1: machine.x = value; break;
        case 2: machine.y = value; break;
        case 3: machine.u = value; break;
        case 4: machine.s = value; break;
        case 5: machine.pc = value; break;
        case 8: machine.a = low; break;
        case 9: machine.b = low; break;
        case 10: machine.cc = low; break;
        case 11: machine.dp = low; break;
        default: break;
    }
}

// The same registers, widened as the data sheet's transfers read them: an
// 8-bit register into a 16-bit one, an undefined code as all ones.
uint16_t get_register_by_code_widened(unsigned code) {
    switch (code) {
        case 0: case 1: case 2: case 3: case 4: case 5: return get_register_by_code(code);
        case 8: case 9: return static_cast<uint16_t>(0xFF00 | get_register_by_code(code));
        case 10: case 11: return static_cast<uint16_t>(get_register_by_code(code) * 0x0101);
        default: return 0xFFFF;
    }
}
