#pragma once
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cpu/machine_state.h"

// A fresh machine for one test: every register 0, a zeroed 64 KB image,
// an empty vector shadow and an empty console record.
class FreshMachine {
public:
    FreshMachine();
    ~FreshMachine();
    FreshMachine(const FreshMachine&) = delete;
    FreshMachine& operator=(const FreshMachine&) = delete;

private:
    std::vector<uint8_t> image_;
};

// Bytes straight into the image, without the memory map.
void load_bytes(uint16_t address, std::initializer_list<uint8_t> bytes);
void load_bytes(uint16_t address, const std::vector<uint8_t>& bytes);

// The programmer's registers, in the order the case tables write them.
struct Registers {
    uint16_t cc, a, b, dp, x, y, u, s;
};

void set_registers(const Registers& registers);
Registers current_registers();
// "cc=$04 a=$00 ..." for failure messages.
std::string describe(const Registers& registers);
bool operator==(const Registers& left, const Registers& right);

using MemoryBytes = std::vector<std::pair<uint16_t, uint8_t>>;

// One instruction placed at $1000 and executed once: the registers and
// memory before, and everything expected after it.
struct InstructionCase {
    const char* name;
    std::vector<uint8_t> code;
    Registers before;
    MemoryBytes memory_before;
    Registers after;
    uint16_t pc_after;
    int cycles;
    MemoryBytes memory_after;
};

// Test parameters print as their names.
void PrintTo(const InstructionCase& c, std::ostream* os);

// Runs the case on the current machine and reports every difference, named
// after the case, as a test failure.
void run_instruction_case(const InstructionCase& c);
