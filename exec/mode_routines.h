#pragma once

// The four run modes that execute_run_mode starts. Each asks for its own
// start address and returns when the user or a breakpoint stops it.
void do_step();
void do_trace();
void do_run();
void do_disk();
