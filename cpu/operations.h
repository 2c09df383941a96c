#pragma once
#include <cstdint>

#include "cpu/alu.h"
#include "cpu/indexed_address.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/registers.h"
#include "cpu/stack.h"

// The operations that the immediate, direct, extended and indexed groups
// share. Each is one template over the way the operand address is found, so
// the groups differ only in the address function their rows name. All run
// with pc already past the instruction's fixed bytes, and all find the
// address before they read a register: the indexed increment and decrement
// forms change their register first.

using AddressFunction = uint16_t (*)();

// Immediate operands are read where they lie in the instruction.
inline uint16_t immediate_byte_address() { return static_cast<uint16_t>(machine.pc - 1); }
inline uint16_t immediate_word_address() { return static_cast<uint16_t>(machine.pc - 2); }
inline uint16_t direct_operand_address() { return direct_address(static_cast<uint16_t>(machine.pc - 1)); }
inline uint16_t extended_operand_address() { return mem_read_word(static_cast<uint16_t>(machine.pc - 2)); }
inline uint16_t indexed_operand_address() { return indexed_address(); }

// The 8-bit registers, named by member.
using ByteRegister = uint16_t MachineState::*;
constexpr ByteRegister reg_a = &MachineState::a;
constexpr ByteRegister reg_b = &MachineState::b;

// The 16-bit registers as a pair of accessors, so that D (not stored) fits.
template <uint16_t MachineState::*member>
struct WordRegister {
    static uint16_t get() { return machine.*member; }
    static void set(unsigned value) { machine.*member = static_cast<uint16_t>(value); }
};
struct RegisterD {
    static uint16_t get() { return get_d(); }
    static void set(unsigned value) { set_d(value); }
};
using RegX = WordRegister<&MachineState::x>;
using RegY = WordRegister<&MachineState::y>;
using RegU = WordRegister<&MachineState::u>;
using RegS = WordRegister<&MachineState::s>;
using RegD = RegisterD;

inline uint16_t read_word_at(uint16_t address) { return mem_read_word(address); }
inline void write_word_at(uint16_t address, unsigned value) {
    mem_write(address, value >> 8);
    mem_write(static_cast<uint16_t>(address + 1), value);
}

// The operations whose rules differ between the instruction sets take the
// set; the others are the same function in both.

// reg := op(reg, M)
template <ByteRegister reg, AluOp op, AddressFunction address, InstructionSet set = InstructionSet::specified>
void byte_arithmetic() {
    const uint8_t m = mem_read(address());
    machine.*reg = static_cast<uint16_t>(alu8<set>(op, machine.*reg, m));
}

// op(reg, M) for its flags only: CMP and BIT.
template <ByteRegister reg, AluOp op, AddressFunction address, InstructionSet set = InstructionSet::specified>
void byte_compare() {
    const uint8_t m = mem_read(address());
    alu8<set>(op, machine.*reg, m);
}

template <ByteRegister reg, AddressFunction address>
void load_byte() {
    machine.*reg = static_cast<uint16_t>(alu8(tst8, mem_read(address()), 0));
}

template <ByteRegister reg, AddressFunction address>
void store_byte() {
    const uint16_t ea = address();
    mem_write(ea, machine.*reg);
    alu8(tst8, machine.*reg, 0);
}

// M := op(M), read and written back through the memory map.
template <AluOp op, AddressFunction address, InstructionSet set = InstructionSet::specified>
void modify_memory() {
    const uint16_t ea = address();
    mem_write(ea, alu8<set>(op, mem_read(ea), 0));
}

// The same on A or B.
template <ByteRegister reg, AluOp op, InstructionSet set = InstructionSet::specified>
void accumulator() {
    machine.*reg = static_cast<uint16_t>(alu8<set>(op, machine.*reg, 0));
}

template <AddressFunction address>
void test_memory() {
    alu8(tst8, mem_read(address()), 0);
}

// CLR writes without reading, so it never takes a waiting key.
template <AddressFunction address>
void clear_memory() {
    mem_write(address(), alu8(clr8, 0, 0));
}

// R := op(R, W): ADDD and SUBD.
template <class R, AluOp op, AddressFunction address, InstructionSet set = InstructionSet::specified>
void word_arithmetic() {
    const uint16_t w = read_word_at(address());
    R::set(alu16<set>(op, R::get(), w));
}

template <class R, AddressFunction address, InstructionSet set = InstructionSet::specified>
void word_compare() {
    const uint16_t w = read_word_at(address());
    alu16<set>(sub16, R::get(), w);
}

template <class R, AddressFunction address>
void load_word() {
    R::set(alu16(tst16, read_word_at(address()), 0));
}

template <class R, AddressFunction address>
void store_word() {
    const uint16_t ea = address();
    const uint16_t value = R::get();
    write_word_at(ea, value);
    alu16(tst16, value, 0);
}

template <AddressFunction address>
void jump() {
    machine.pc = address();
}

// The address is found first: the indexed forms move pc past their offset
// bytes, and the pushed return address lies after them.
template <AddressFunction address>
void jump_to_subroutine() {
    const uint16_t target = address();
    push_word_s(machine.pc);
    machine.pc = target;
}

// NOP and this system's DAA (no decimal adjust) do nothing beyond their
// length and cycles.
inline void no_operation() {}
