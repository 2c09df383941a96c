#include "exec/breakpoints.h"

BreakpointTable breakpoint_table;

BreakpointMap::BreakpointMap(const BreakpointTable& table) {
    for (int i = 0; i < table.count; ++i) marked_[table.addresses[i]] = 1;
}
