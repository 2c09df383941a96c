#include "exec/breakpoints.h"

BreakpointTable breakpoint_table;

BreakpointMap::BreakpointMap(const BreakpointTable& table) {
    for (int i = 0; i < table.count; ++i) {
        uint16_t address = table.addresses[i];
        bits_[address >> 6] |= uint64_t{1} << (address & 63);
    }
}
