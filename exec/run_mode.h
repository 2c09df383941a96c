#pragma once

// 0 Step, 1 Trace, 2 Disk, 3 Run; chosen in the Run menu, shown in the status window.
extern int run_mode;
// Indexed by run_mode; every name is five characters.
extern const char* const mode_names[4];
