#pragma once
#include "cpu/instruction_set.h"

// Puts the session in an instruction set for one test and back after it,
// however the test ends.
class InstructionSetScope {
public:
    explicit InstructionSetScope(InstructionSet set) : saved_(instruction_set) { instruction_set = set; }
    ~InstructionSetScope() { instruction_set = saved_; }
    InstructionSetScope(const InstructionSetScope&) = delete;
    InstructionSetScope& operator=(const InstructionSetScope&) = delete;

private:
    InstructionSet saved_;
};
