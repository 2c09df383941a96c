#pragma once

// Chosen in the Run menu, shown in the status window; the menu lists the
// modes in this order.
enum class RunMode { step, trace, disk, run };
constexpr int RUN_MODE_COUNT = 4;

extern RunMode run_mode;
// Indexed by run_mode; every name is five characters.
extern const char* const mode_names[RUN_MODE_COUNT];

inline const char* mode_name(RunMode mode) { return mode_names[static_cast<int>(mode)]; }
