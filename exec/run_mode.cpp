/*
 * Holds the selected run mode, Step at the start, and the mode names.
 */
#include "exec/run_mode.h"

RunMode run_mode = RunMode::step;
const char* const mode_names[RUN_MODE_COUNT] = {"Step ", "Trace", "Disk ", "Run  "};
