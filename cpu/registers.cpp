#include "cpu/registers.h"

namespace {

// The one register switch of both readings: plain, or widened as the data
// sheet's transfers read the 8-bit registers and the undefined codes. One
// jump on the code either way.
template <bool widened>
uint16_t read_register_by_code(unsigned code) {
    const unsigned byte_above = widened ? 0xFF00 : 0;
    const unsigned byte_repeated = widened ? 0x0101 : 1;
    switch (code) {
        case 0: return get_d();
        case 1: return machine.x;
        case 2: return machine.y;
        case 3: return machine.u;
        case 4: return machine.s;
        case 5: return machine.pc;
        case 8: return static_cast<uint16_t>(byte_above | machine.a);
        case 9: return static_cast<uint16_t>(byte_above | machine.b);
        case 10: return static_cast<uint16_t>(machine.cc * byte_repeated);
        case 11: return static_cast<uint16_t>(machine.dp * byte_repeated);
        default: return widened ? 0xFFFF : 0;
    }
}

}  // namespace

uint16_t get_register_by_code(unsigned code) { return read_register_by_code<false>(code); }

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

uint16_t get_register_by_code_widened(unsigned code) { return read_register_by_code<true>(code); }
