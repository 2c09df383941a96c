#pragma once

// The four commands of the Breakpoint menu, on breakpoint_table.
void add_breakpoint();
void delete_breakpoint();
void clear_breakpoints();
void show_breakpoints();
