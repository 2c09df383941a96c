// Pushes and pulls near the I/O page, the vector shadow and the wrap at
// $0000 must behave exactly as the byte-by-byte sequence through the memory
// map, whichever way the executor takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpu/execute.h"
#include "cpu/memory_map.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

// The machine's memory member is a pointer, so copying the state alone would not preserve the
// bytes; image holds its own copy.
struct Snapshot {
    MachineState registers;
    std::vector<uint8_t> image;
    std::vector<std::string> events;
};

Snapshot snapshot() {
    Snapshot s{machine, std::vector<uint8_t>(machine.memory, machine.memory + MEMORY_SIZE), console_record.events};
    // The copied pointer would still lead to live memory, which the next prepare overwrites.
    s.registers.memory = nullptr;
    return s;
}

void prepare(uint16_t stack) {
    // Neighbouring bytes differ, such as 3 at $0000 and 10 at $0001, so a pull from the wrong
    // address shows. Writing the array directly also triggers no device.
    for (int i = 0; i < MEMORY_SIZE; ++i) machine.memory[i] = static_cast<uint8_t>(i * 7 + 3);
    for (int k = 0; k < 16; ++k) machine.vector_shadow[k] = static_cast<uint8_t>(0xA0 + k);
    set_registers({0x2A, 0x11, 0x22, 0x33, 0x4455, 0x6677, 0x8899, stack});
    machine.key_ready = 1;
    machine.key_latch = 'k';
    machine.pc = 0x1000;
    console_record_reset();
}

// The reference sequences, one mem_write or mem_read per byte, in mask order.
void reference_push_all() {
    uint16_t sp = machine.s;
    // The 16-bit sp wraps, so a push at $0000 writes to $FFFF.
    auto push = [&](unsigned value) { mem_write(--sp, value); };
    // PC goes first, as the address after the two-byte instruction. The low byte is pushed before
    // the high one, which leaves words high byte first in memory.
    const unsigned words[] = {0x1002u, machine.u, machine.y, machine.x};
    for (unsigned word : words) {
        push(word & 0xFF);
        push(word >> 8);
    }
    for (unsigned byte : {machine.dp, machine.b, machine.a, machine.cc}) push(byte);
    machine.s = sp;
    machine.pc = 0x1002;
}

void reference_pull_all() {
    uint16_t sp = machine.s;
    auto pull = [&]() -> uint16_t { return mem_read(sp++); };
    machine.cc = pull();
    machine.a = pull();
    machine.b = pull();
    machine.dp = pull();
    uint16_t* words[] = {&machine.x, &machine.y, &machine.u, &machine.pc};
    for (uint16_t* word : words) {
        // Read in a statement of its own: C++ does not fix the order in which the two operands of
        // | are evaluated, and the high byte must be read first.
        uint16_t high = pull();
        *word = static_cast<uint16_t>(high << 8 | pull());
    }
    machine.s = sp;
}

void expect_same(const Snapshot& got, const Snapshot& want, const std::string& name) {
    const MachineState& g = got.registers;
    const MachineState& w = want.registers;
    EXPECT_TRUE(g.cc == w.cc && g.a == w.a && g.b == w.b && g.dp == w.dp && g.x == w.x && g.y == w.y &&
                g.u == w.u && g.s == w.s && g.pc == w.pc)
        << name << " registers differ: pc " << g.pc << " vs " << w.pc << ", s " << g.s << " vs " << w.s;
    EXPECT_EQ(g.key_ready, w.key_ready) << name;
    EXPECT_EQ(g.key_latch, w.key_latch) << name;
    EXPECT_EQ(std::memcmp(g.vector_shadow, w.vector_shadow, 16), 0) << name << " vector shadow differs";
    EXPECT_TRUE(got.image == want.image) << name << " image differs";
    EXPECT_EQ(got.events, want.events) << name << " display side effects differ";
}

std::vector<uint16_t> stack_pointers_near_edges() {
    std::vector<uint16_t> pointers;
    for (unsigned s = 0xFEF0; s <= 0xFF14; ++s) pointers.push_back(static_cast<uint16_t>(s));
    // The counter runs past $FFFF and the cast wraps it, so $1000E becomes $000E. A 16-bit counter
    // could not pass the end value.
    for (unsigned s = 0xFFEC; s <= 0x1000E; ++s) pointers.push_back(static_cast<uint16_t>(s));
    return pointers;
}

}  // namespace

// Executes the instruction at $1000 on a prepared machine, then runs the
// reference on the same machine state, and compares what both left behind.
static void check_against_reference(uint8_t opcode, void (*reference)(), const char* name) {
    FreshMachine fresh;
    for (uint16_t stack : stack_pointers_near_edges()) {
        prepare(stack);
        load_bytes(0x1000, {opcode, 0xFF});
        ASSERT_EQ(execute_instruction(), 1);
        Snapshot got = snapshot();
        // The instruction may have changed memory, the shadow, the key and the events, so the
        // reference needs the same start again, code bytes included, because the whole image is
        // compared.
        prepare(stack);
        load_bytes(0x1000, {opcode, 0xFF});
        reference();
        expect_same(got, snapshot(), std::string(name) + " with S=" + std::to_string(stack));
    }
}

TEST(StackWindow, PushAllMatchesTheByteSequence) { check_against_reference(0x34, reference_push_all, "PSHS"); }

TEST(StackWindow, PullAllMatchesTheByteSequence) { check_against_reference(0x35, reference_pull_all, "PULS"); }
