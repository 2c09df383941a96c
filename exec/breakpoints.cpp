/*
 * Holds the breakpoint table and builds a run's map from its used entries.
 */
#include "exec/breakpoints.h"

BreakpointTable breakpoint_table;

BreakpointMap breakpoint_map(const BreakpointTable& table) {
    BreakpointMap map;
    for (int i = 0; i < table.count; ++i) map.add(table.addresses[i]);
    return map;
}
