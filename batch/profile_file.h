#pragma once
#include <string>

#include "batch/loaded_code.h"
#include "session/profile_counter.h"
#include "session/symbol_table.h"

// How a profile names its functions and places: each routine by the label at
// its entry ("$XXXX" without one), the script as "(script)", each address by
// the source line or image it was loaded from.
struct ProfileNames {
    const LoadedCode& code;
    const SymbolTable& symbols;
    std::string script;  // the script's file name
};

// The profile in the callgrind format, with instructions and cycles as its
// events: the exclusive cost of each function at each address and source
// line, and its calls with their counts and inclusive costs. The counter's
// calls must all be closed.
std::string callgrind_text(const ProfileCounter& counter, const ProfileNames& names);

// One line per function that ran an instruction: its label, calls,
// instructions and cycles by itself and with its callees, the most cycles
// by itself first.
std::string profile_table(const ProfileCounter& counter, const ProfileNames& names);
