/*
 * Sets up the global machine for one test, runs a single instruction on it and compares the result
 * with a table row. A FreshMachine must be alive while bytes are loaded or a case runs, because it
 * owns the image that machine.memory points into. Registers cross between tables and machine as
 * one value, which is also what failure messages print.
 */
#include "support/cpu_machine.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cpu/execute.h"
#include "support/console_recorder.h"

FreshMachine::FreshMachine() : image_(MEMORY_SIZE, 0) {
    machine = MachineState{};
    machine.memory = image_.data();
    console_record_reset();
}

// The image dies with this object, so the global pointer must not outlive it.
FreshMachine::~FreshMachine() { machine.memory = nullptr; }

void load_bytes(uint16_t address, std::initializer_list<uint8_t> bytes) {
    // The 16-bit address wraps: bytes that run past $FFFF go on at $0000.
    for (uint8_t byte : bytes) machine.memory[address++] = byte;
}

void load_bytes(uint16_t address, const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) machine.memory[address++] = byte;
}

void set_registers(const Registers& r) {
    machine.cc = r.cc;
    machine.a = r.a;
    machine.b = r.b;
    machine.dp = r.dp;
    machine.x = r.x;
    machine.y = r.y;
    machine.u = r.u;
    machine.s = r.s;
}

Registers current_registers() {
    return {machine.cc, machine.a, machine.b, machine.dp, machine.x, machine.y, machine.u, machine.s};
}

std::string describe(const Registers& r) {
    char text[96];
    std::snprintf(text, sizeof text, "cc=$%02X a=$%02X b=$%02X dp=$%02X x=$%04X y=$%04X u=$%04X s=$%04X", r.cc, r.a,
                  r.b, r.dp, r.x, r.y, r.u, r.s);
    return text;
}

bool operator==(const Registers& l, const Registers& r) {
    return l.cc == r.cc && l.a == r.a && l.b == r.b && l.dp == r.dp && l.x == r.x && l.y == r.y && l.u == r.u &&
           l.s == r.s;
}

void PrintTo(const InstructionCase& c, std::ostream* os) { *os << c.name; }

void run_instruction_case(const InstructionCase& c) {
    SCOPED_TRACE(c.name);
    load_bytes(0x1000, c.code);
    for (auto [address, value] : c.memory_before) machine.memory[address] = value;
    set_registers(c.before);
    machine.pc = 0x1000;
    // A failed ASSERT returns here, so the state of an instruction that did not run is not
    // compared.
    ASSERT_EQ(execute_instruction(), 1);
    // Comparing the texts shows all the registers in one failure message.
    EXPECT_EQ(describe(current_registers()), describe(c.after));
    EXPECT_EQ(machine.pc, c.pc_after);
    EXPECT_EQ(machine.instruction_cycles, c.cycles);
    for (auto [address, value] : c.memory_after) EXPECT_EQ(machine.memory[address], value) << "at " << address;
}
