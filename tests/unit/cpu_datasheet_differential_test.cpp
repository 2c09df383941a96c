// The core under the data sheet's rules against the independent model of
// support/datasheet_model: random straight-line programs of every
// instruction whose rule differs between the sets, ASR in each form, and the
// loads, additions and CC operations that feed them, compared after every
// instruction.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cpu/execute.h"
#include "support/cpu_machine.h"
#include "support/datasheet_model.h"
#include "support/instruction_set_scope.h"

namespace {

constexpr int programs = 2500;
constexpr int instructions_per_program = 40;
constexpr uint16_t code_start = 0x1000;
constexpr uint8_t direct_page = 0x20;
constexpr uint16_t data_area = 0x3000;  // 256 bytes for the extended and n,PCR operands
constexpr uint16_t stack_top = 0x8000;

// Writes one random program; the software interrupts' vectors point at the
// instruction after them, so each kind comes at most once.
class ProgramWriter {
public:
    explicit ProgramWriter(std::mt19937& random) : random_(random) {}

    std::vector<uint8_t> code;
    uint8_t vectors[16] = {};  // $FFF0-$FFFF

    void write_instruction() {
        using Writer = void (ProgramWriter::*)();
        static constexpr Writer writers[] = {
            &ProgramWriter::accumulator_operation,  &ProgramWriter::accumulator_operation,
            &ProgramWriter::memory_operation,       &ProgramWriter::memory_operation,
            &ProgramWriter::byte_arithmetic,        &ProgramWriter::byte_arithmetic,
            &ProgramWriter::word_arithmetic,        &ProgramWriter::multiply_extend_adjust,
            &ProgramWriter::load_effective_address, &ProgramWriter::transfer,
            &ProgramWriter::condition_codes,        &ProgramWriter::software_interrupt,
        };
        (this->*writers[random_() % std::size(writers)])();
    }

private:
    // Operands near the edges where the flag rules turn.
    uint8_t operand() {
        static constexpr uint8_t edges[] = {0x00, 0x01, 0x0F, 0x10, 0x3F, 0x40, 0x7F, 0x80, 0x81, 0x99, 0xC0, 0xFF};
        return random_() % 2 ? edges[random_() % std::size(edges)] : static_cast<uint8_t>(random_());
    }
    template <std::size_t n>
    uint8_t one_of(const uint8_t (&choices)[n]) {
        return choices[random_() % n];
    }
    void bytes(std::initializer_list<uint8_t> list) { code.insert(code.end(), list); }
    uint16_t next_address(int length) const { return static_cast<uint16_t>(code_start + code.size() + length); }

    // NEG, LSR, ASR, ASL, DEC, INC: the operations whose V, or existence,
    // differ.
    static constexpr uint8_t modify_operations[] = {0x0, 0x4, 0x7, 0x8, 0xA, 0xC};

    void accumulator_operation() {
        bytes({static_cast<uint8_t>((random_() % 2 ? 0x40 : 0x50) | one_of(modify_operations))});
    }

    void memory_operation() {
        const uint8_t operation = one_of(modify_operations);
        const uint8_t low = static_cast<uint8_t>(random_());
        switch (random_() % 3) {
        case 0: bytes({operation, low}); break;
        case 1: bytes({static_cast<uint8_t>(0x70 | operation), data_area >> 8, low}); break;
        default: {
            // n,PCR: the offset is from the address after the instruction.
            const uint16_t offset = static_cast<uint16_t>(data_area + low - next_address(4));
            bytes({static_cast<uint8_t>(0x60 | operation), 0x8D, static_cast<uint8_t>(offset >> 8),
                   static_cast<uint8_t>(offset)});
        }
        }
    }

    void byte_arithmetic() {
        static constexpr uint8_t opcodes[] = {0x80, 0x81, 0x82, 0x86, 0x89, 0x8B, 0xC0, 0xC1, 0xC2, 0xC6, 0xC9, 0xCB};
        bytes({one_of(opcodes), operand()});
    }

    void word_arithmetic() {
        static constexpr uint8_t keys[][2] = {
            {0x00, 0x83}, {0x00, 0xC3}, {0x00, 0x8C}, {0x10, 0x83}, {0x10, 0x8C},  // SUBD ADDD CMPX CMPD CMPY
            {0x11, 0x83}, {0x11, 0x8C}, {0x00, 0xCC}, {0x00, 0x8E}, {0x10, 0x8E},  // CMPU CMPS LDD LDX LDY
        };
        const auto& key = keys[random_() % std::size(keys)];
        if (key[0] != 0) bytes({key[0]});
        bytes({key[1], operand(), operand()});
    }

    void multiply_extend_adjust() {
        static constexpr uint8_t opcodes[] = {0x3D, 0x1D, 0x19, 0x12};
        bytes({one_of(opcodes)});
    }

    // LEAX, LEAY, LEAS, LEAU with a 5-bit offset from X, Y, U or S; only
    // S is kept to its own register, so that the stack stays near its top.
    void load_effective_address() {
        const uint8_t opcode = static_cast<uint8_t>(0x30 + random_() % 4);
        const unsigned index = opcode == 0x32 ? 3 : random_() % 4;
        const uint8_t offset = random_() % 2 ? 0 : static_cast<uint8_t>(random_() & 0x1F);
        bytes({opcode, static_cast<uint8_t>(index << 5 | offset)});
    }

    // Any source; destinations other than S, PC and DP, which would move
    // the stack, the program or the direct page.
    void transfer() {
        static constexpr uint8_t destinations[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 12, 13, 14, 15};
        if (random_() % 2)
            bytes({0x1F, static_cast<uint8_t>((random_() % 16) << 4 | one_of(destinations))});
        else
            bytes({0x1E, static_cast<uint8_t>(one_of(destinations) << 4 | one_of(destinations))});
    }

    void condition_codes() { bytes({random_() % 2 ? uint8_t{0x1A} : uint8_t{0x1C}, static_cast<uint8_t>(random_())}); }

    void software_interrupt() {
        const int kind = static_cast<int>(random_() % 3);
        static constexpr int vector_offsets[] = {0x0A, 0x04, 0x02};  // SWI, SWI2, SWI3 from $FFF0
        uint8_t* vector = vectors + vector_offsets[kind];
        if (vector[0] != 0) return byte_arithmetic();
        const uint16_t after = next_address(kind == 0 ? 1 : 2);
        vector[0] = static_cast<uint8_t>(after >> 8);
        vector[1] = static_cast<uint8_t>(after);
        if (kind == 0)
            bytes({0x3F});
        else
            bytes({kind == 1 ? uint8_t{0x10} : uint8_t{0x11}, 0x3F});
    }

    std::mt19937& random_;
};

// The core's machine and the model's, side by side.
struct Pair {
    ModelMachine model;
    std::vector<uint8_t> image = std::vector<uint8_t>(65536, 0);
};

std::string describe_model(const ModelMachine& m) {
    char text[128];
    std::snprintf(text, sizeof text, "cc=$%02X a=$%02X b=$%02X dp=$%02X x=$%04X y=$%04X u=$%04X s=$%04X pc=$%04X ~%d",
                  m.cc, m.a, m.b, m.dp, m.x, m.y, m.u, m.s, m.pc, m.cycles);
    return text;
}

std::string describe_core() {
    ModelMachine m;
    m.cc = static_cast<uint8_t>(machine.cc), m.a = static_cast<uint8_t>(machine.a);
    m.b = static_cast<uint8_t>(machine.b), m.dp = static_cast<uint8_t>(machine.dp);
    m.x = machine.x, m.y = machine.y, m.u = machine.u, m.s = machine.s, m.pc = machine.pc;
    m.cycles = machine.instruction_cycles;
    return describe_model(m);
}

TEST(DatasheetDifferential, CoreMatchesTheModelOnRandomPrograms) {
    const InstructionSetScope scope(InstructionSet::datasheet);
    long compared = 0;
    for (int seed = 1; seed <= programs; ++seed) {
        std::mt19937 random(seed);
        ProgramWriter writer(random);
        for (int i = 0; i < instructions_per_program; ++i) writer.write_instruction();

        FreshMachine fresh;
        ModelMachine model;
        for (std::size_t i = 0; i < writer.code.size(); ++i) model.memory[code_start + i] = writer.code[i];
        for (int i = 0; i < 256; ++i) {
            model.memory[direct_page << 8 | i] = static_cast<uint8_t>(random());
            model.memory[data_area + i] = static_cast<uint8_t>(random());
        }
        std::memcpy(&model.memory[0xFFF0], writer.vectors, sizeof writer.vectors);
        model.cc = static_cast<uint8_t>(random()), model.a = static_cast<uint8_t>(random());
        model.b = static_cast<uint8_t>(random()), model.dp = direct_page;
        model.x = static_cast<uint16_t>(random()), model.y = static_cast<uint16_t>(random());
        model.u = static_cast<uint16_t>(random()), model.s = stack_top, model.pc = code_start;

        std::memcpy(machine.memory, model.memory.data(), 0xFF00);
        std::memcpy(machine.vector_shadow, writer.vectors, sizeof writer.vectors);
        set_registers({model.cc, model.a, model.b, model.dp, model.x, model.y, model.u, model.s});
        machine.pc = model.pc;

        const uint16_t code_end = static_cast<uint16_t>(code_start + writer.code.size());
        std::string listing;
        while (model.pc != code_end) {
            char at[8];
            std::snprintf(at, sizeof at, "%02X", model.memory[model.pc]);
            listing += std::string(" ") + at;
            ASSERT_TRUE(model_step(model)) << "seed " << seed << ": the model knows every key written";
            ASSERT_EQ(execute_instruction(), 1) << "seed " << seed << " at" << listing;
            ASSERT_EQ(describe_core(), describe_model(model)) << "seed " << seed << ", after" << listing;
            ++compared;
        }
        ASSERT_EQ(std::memcmp(machine.memory, model.memory.data(), 0xFF00), 0) << "seed " << seed << ": memory";
    }
    EXPECT_GT(compared, 90L * programs / 100 * instructions_per_program) << "the programs ran to their end";
}

}  // namespace
