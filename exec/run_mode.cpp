#include "exec/run_mode.h"

int run_mode = 0;
const char* const mode_names[4] = {"Step ", "Trace", "Disk ", "Run  "};
