// Below BELOW_IO_PAGE the dispatch takes a second set of executors that read
// the instruction stream straight from the image. Both sets must do exactly
// the same to registers, memory, the shadow and the display.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpu/decoding_pages.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

struct Outcome {
    unsigned returned;
    MachineState registers;
    std::vector<uint8_t> image;
    std::vector<std::string> events;
};

Outcome run(const Executor (&pages)[3][256], const MachineState& start, const std::vector<uint8_t>& image) {
    std::memcpy(machine.memory, image.data(), MEMORY_SIZE);
    uint8_t* const memory = machine.memory;
    machine = start;
    machine.memory = memory;
    console_record_reset();
    const unsigned pc = machine.pc;
    const unsigned returned = pages[0][mem_read(static_cast<uint16_t>(pc))](pc);
    Outcome outcome{returned, machine, std::vector<uint8_t>(memory, memory + MEMORY_SIZE), console_record.events};
    outcome.registers.memory = nullptr;
    return outcome;
}

bool same_registers(const MachineState& left, const MachineState& right) {
    return left.cc == right.cc && left.a == right.a && left.b == right.b && left.dp == right.dp &&
           left.x == right.x && left.y == right.y && left.u == right.u && left.s == right.s && left.pc == right.pc &&
           left.instruction_cycles == right.instruction_cycles && left.key_latch == right.key_latch &&
           left.key_ready == right.key_ready &&
           std::memcmp(left.vector_shadow, right.vector_shadow, sizeof left.vector_shadow) == 0;
}

// Every first byte, with random operands, registers and memory, at random
// places and at the last addresses the second set may take. The registers
// often point near the I/O page and the shadow so that operands go there.
TEST(CpuExecutorSetsTest, BothSetsAgreeBelowTheIoPage) {
    FreshMachine fresh;
    std::mt19937 random(7);
    auto word = [&random] { return static_cast<uint16_t>(random()); };
    auto pointer = [&] { return random() % 2 ? word() : static_cast<uint16_t>(0xFEF8 + random() % 16); };
    std::vector<uint8_t> image(MEMORY_SIZE);
    for (int round = 0; round < 8; ++round) {
        for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
        for (unsigned first = 0; first < 256; ++first) {
            for (unsigned prefix : {0u, 0x10u, 0x11u}) {
                MachineState start{};
                start.cc = random() & 0xFF;
                start.a = random() & 0xFF;
                start.b = random() & 0xFF;
                start.dp = random() % 4 ? 0xFF : random() & 0xFF;
                start.x = pointer();
                start.y = pointer();
                start.u = pointer();
                start.s = pointer();
                start.key_latch = random() & 0xFF;
                start.key_ready = random() & 1;
                start.instruction_cycles = 99;
                for (uint8_t& byte : start.vector_shadow) byte = static_cast<uint8_t>(random());
                start.pc = random() % 2 ? static_cast<uint16_t>(random() % BELOW_IO_PAGE)
                                        : static_cast<uint16_t>(BELOW_IO_PAGE - 1 - random() % 8);
                std::vector<uint8_t> placed = image;
                unsigned at = start.pc;
                if (prefix != 0) placed[at++] = static_cast<uint8_t>(prefix);
                placed[at] = static_cast<uint8_t>(first);
                // SYNC would wait for the keyboard; it is the same code in both sets.
                if (prefix == 0 && first == 0x13) continue;

                const Outcome anywhere = run(decoding_pages.executors, start, placed);
                const Outcome below = run(decoding_pages.executors_below_io_page, start, placed);
                const std::string key = "round " + std::to_string(round) + " key " + std::to_string(prefix) + "/" +
                                        std::to_string(first) + " at " + std::to_string(start.pc);
                ASSERT_EQ(anywhere.returned, below.returned) << key;
                ASSERT_TRUE(same_registers(anywhere.registers, below.registers)) << key;
                ASSERT_TRUE(anywhere.image == below.image) << key;
                ASSERT_EQ(anywhere.events, below.events) << key;
            }
        }
    }
}

}  // namespace
