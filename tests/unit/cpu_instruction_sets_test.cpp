// Every rule in which the data sheet's instruction set differs from this
// system's own, one row per difference, each run in both sets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cpu/execute.h"
#include "support/cpu_machine.h"
#include "support/instruction_set_scope.h"

namespace {

// What one instruction must leave behind when the set recognises it. The register values follow
// the order cc, a, b, dp, x, y, u, s.
struct Outcome {
    Registers after;
    // The values assume the code starts at $1000: a one-byte instruction ends at $1001, a two-byte
    // one at $1002. The SWI rows end at $0000 because they load pc from a vector.
    uint16_t pc_after;
    // Where both sets recognise a row the two cycle counts are equal; the sets differ in flags and
    // results, not in timing.
    int cycles;
    // Lists the bytes worth checking, not all that were written. The SWI3 row names only the
    // stacked CC at $7FF4, though S falls from $8000 to $7FF4 and so twelve bytes are pushed.
    MemoryBytes memory_after;
};

// An opcode key that the set does not recognise: the machine unchanged.
constexpr std::nullopt_t unrecognised = std::nullopt;

// One instruction and one starting state, with an expected result for each set. Some rows expect
// the same result twice, such as ADDA, LEAU and SWI2: they pin the limits of a difference, so that
// a rule changed for one instruction does not spread to its neighbours.
struct SetDifference {
    const char* name;
    // The whole instruction: the prefix byte if there is one, the opcode, then the postbyte or
    // operand.
    std::vector<uint8_t> code;
    // The starting cc is chosen so that a flag left alone can be told from a flag written. LSRA
    // starts with V set ($02): this system's set ends at $00 because it clears V, the data sheet's
    // at $02 because it leaves V alone.
    Registers before;
    // Operand bytes that must be in place before the instruction runs; empty for register and
    // immediate forms.
    MemoryBytes memory_before;
    // Expected under this system's own set. Its H after a subtraction is the carry out of bit 3
    // when the operand's complement plus one is added, so it is set when the low digit needs no
    // borrow. SUBA of $01 from $18 adds 8 + $E + 1 = $17 and sets H; CMPA of $01 with $10 adds 0 +
    // $E + 1 = $F and clears it.
    std::optional<Outcome> specified;
    // Expected under the data sheet's set. DAA of $9A adds $66, because the low digit is above 9
    // and the high digit is 9: $9A + $66 = $100, which leaves A at $00 with Z and C set, cc $05. A
    // byte sent to a 16-bit register needs care: TFR from A or B fills the high byte with $FF, TFR
    // from CC or DP repeats the byte ($05 gives $0505), and EXG uses $FF for CC and DP as well
    // ($05 gives $FF05).
    std::optional<Outcome> datasheet;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter in its messages, so a failing row appears by name and not as a dump of its bytes. It
// has to stay in the same namespace as SetDifference.
void PrintTo(const SetDifference& c, std::ostream* os) { *os << c.name; }

// Runs one row under one set. A row with an outcome goes to the shared case runner; a row without
// one is loaded and checked here, because there is no result, length or cycle count to hand over.
void run_in_set(const SetDifference& c, InstructionSet set, const std::optional<Outcome>& outcome) {
    // A new machine for each call, so the second set does not start from registers or memory that
    // the first run changed.
    FreshMachine fresh;
    // Held until the function returns, so the chosen set is in force for the run and for the
    // checks on both paths below.
    const InstructionSetScope scope(set);
    // The suffix tells the two runs of a row apart in a failure message. The string is a local
    // because the runner is given only a pointer to its characters, which must stay valid through
    // that call.
    const std::string name = std::string(c.name) + (set == InstructionSet::datasheet ? " (data sheet)" : " (own)");
    // No outcome means that the opcode key must be refused: the call returns 0, and the registers
    // and pc stay as they were.
    if (!outcome) {
        // The checks in this branch carry no text of their own; the trace adds the row and the set
        // to each failure until the branch ends.
        SCOPED_TRACE(name);
        load_bytes(0x1000, c.code);
        // Written after the code, so a row that listed an address inside its own instruction would
        // overwrite that instruction.
        for (auto [address, value] : c.memory_before) machine.memory[address] = value;
        set_registers(c.before);
        machine.pc = 0x1000;
        // 0 is the answer for a key outside the set, 1 for an instruction that was carried out.
        EXPECT_EQ(execute_instruction(), 0);
        // Compared as text, so that a mismatch prints both register sets in readable form.
        EXPECT_EQ(describe(current_registers()), describe(c.before));
        // pc must still point at the refused key, even for a prefixed one such as $10 $47.
        // Stepping over it is left to the caller, as the fuzz test does by setting pc + 1.
        EXPECT_EQ(machine.pc, 0x1000);
        return;
    }
    // The braces fill the runner's case by position: name, code, registers and memory before, then
    // registers, pc, cycles and memory after. A swapped pair of the same type would still compile,
    // so keep this order.
    run_instruction_case({name.c_str(), c.code, c.before, c.memory_before, outcome->after, outcome->pc_after,
                          outcome->cycles, outcome->memory_after});
}

// Holds no state: each run builds its own machine, since one test needs two of them.
class InstructionSetTest : public ::testing::TestWithParam<SetDifference> {};

// Both sets are run for each row. INCA of $7F shows the pattern: the result is $80 in both, this
// system's set gives cc $08 (N) and leaves V alone, and the data sheet's gives $0A because $7F + 1
// overflows and sets V.
TEST_P(InstructionSetTest, EachSetKeepsItsOwnRule) {
    const SetDifference& c = GetParam();
    run_in_set(c, InstructionSet::specified, c.specified);
    // Still reached when the run above has failed, because the checks in run_in_set record a
    // failure without leaving the test.
    run_in_set(c, InstructionSet::datasheet, c.datasheet);
}

// Registers: {cc, a, b, dp, x, y, u, s}; flags E80 F40 H20 I10 N08 Z04 V02 C01.
const SetDifference differences[] = {
    // ASR: arithmetic shift right, C from bit 0, N and Z, H and V as they were.
    {"ASRA", {0x47}, {0x00, 0x81, 0, 0, 0, 0, 0, 0}, {},
     unrecognised, Outcome{{0x09, 0xC0, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"ASRB keeps H and V", {0x57}, {0x22, 0, 0x01, 0, 0, 0, 0, 0}, {},
     unrecognised, Outcome{{0x27, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"ASR direct", {0x07, 0x40}, {0x00, 0, 0, 0x20, 0, 0, 0, 0}, {{0x2040, 0xFE}},
     unrecognised, Outcome{{0x08, 0, 0, 0x20, 0, 0, 0, 0}, 0x1002, 6, {{0x2040, 0xFF}}}},
    {"ASR indexed", {0x67, 0x84}, {0x00, 0, 0, 0, 0x3000, 0, 0, 0}, {{0x3000, 0x01}},
     unrecognised, Outcome{{0x05, 0, 0, 0, 0x3000, 0, 0, 0}, 0x1002, 6, {{0x3000, 0x00}}}},
    {"ASR extended", {0x77, 0x30, 0x00}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {{0x3000, 0x80}},
     unrecognised, Outcome{{0x08, 0, 0, 0, 0, 0, 0, 0}, 0x1003, 7, {{0x3000, 0xC0}}}},
    // H: only ADD and ADC change it under the data sheet.
    {"ADDA sets H in both", {0x8B, 0x08}, {0x00, 0x08, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x20, 0x10, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}}, Outcome{{0x20, 0x10, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}}},
    {"SUBA", {0x80, 0x01}, {0x00, 0x18, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x20, 0x17, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}}, Outcome{{0x00, 0x17, 0, 0, 0, 0, 0, 0}, 0x1002, 2, {}}},
    {"SBCB", {0xC2, 0x01}, {0x01, 0, 0x18, 0, 0, 0, 0, 0}, {},
     Outcome{{0x20, 0, 0x16, 0, 0, 0, 0, 0}, 0x1002, 2, {}}, Outcome{{0x00, 0, 0x16, 0, 0, 0, 0, 0}, 0x1002, 2, {}}},
    {"CMPA direct", {0x91, 0x40}, {0x20, 0x10, 0, 0x20, 0, 0, 0, 0}, {{0x2040, 0x01}},
     Outcome{{0x00, 0x10, 0, 0x20, 0, 0, 0, 0}, 0x1002, 4, {}},
     Outcome{{0x20, 0x10, 0, 0x20, 0, 0, 0, 0}, 0x1002, 4, {}}},
    {"ADDD", {0xC3, 0x00, 0x08}, {0x00, 0x00, 0x08, 0, 0, 0, 0, 0}, {},
     Outcome{{0x20, 0x00, 0x10, 0, 0, 0, 0, 0}, 0x1003, 4, {}}, Outcome{{0x00, 0x00, 0x10, 0, 0, 0, 0, 0}, 0x1003, 4, {}}},
    {"SUBD", {0x83, 0x00, 0x01}, {0x20, 0x00, 0x10, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x00, 0x0F, 0, 0, 0, 0, 0}, 0x1003, 4, {}}, Outcome{{0x20, 0x00, 0x0F, 0, 0, 0, 0, 0}, 0x1003, 4, {}}},
    {"CMPX", {0x8C, 0x00, 0x01}, {0x00, 0, 0, 0, 0x0018, 0, 0, 0}, {},
     Outcome{{0x20, 0, 0, 0, 0x0018, 0, 0, 0}, 0x1003, 4, {}}, Outcome{{0x00, 0, 0, 0, 0x0018, 0, 0, 0}, 0x1003, 4, {}}},
    {"CMPY extended", {0x10, 0xBC, 0x30, 0x00}, {0x00, 0, 0, 0, 0, 0x0018, 0, 0}, {{0x3000, 0x00}, {0x3001, 0x01}},
     Outcome{{0x20, 0, 0, 0, 0, 0x0018, 0, 0}, 0x1004, 8, {}},
     Outcome{{0x00, 0, 0, 0, 0, 0x0018, 0, 0}, 0x1004, 8, {}}},
    // V of the shifts, NEG, INC and DEC.
    {"ASLA of $40", {0x48}, {0x00, 0x40, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x08, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x0A, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"ASLB of $C0", {0x58}, {0x02, 0, 0xC0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x09, 0, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x09, 0, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"ASL indexed", {0x68, 0x84}, {0x00, 0, 0, 0, 0x3000, 0, 0, 0}, {{0x3000, 0x81}},
     Outcome{{0x01, 0, 0, 0, 0x3000, 0, 0, 0}, 0x1002, 6, {{0x3000, 0x02}}},
     Outcome{{0x03, 0, 0, 0, 0x3000, 0, 0, 0}, 0x1002, 6, {{0x3000, 0x02}}}},
    {"LSRA", {0x44}, {0x02, 0x02, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x01, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x02, 0x01, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"LSR extended", {0x74, 0x30, 0x00}, {0x0A, 0, 0, 0, 0, 0, 0, 0}, {{0x3000, 0x01}},
     Outcome{{0x05, 0, 0, 0, 0, 0, 0, 0}, 0x1003, 7, {{0x3000, 0x00}}},
     Outcome{{0x07, 0, 0, 0, 0, 0, 0, 0}, 0x1003, 7, {{0x3000, 0x00}}}},
    {"NEGA of $80", {0x40}, {0x00, 0x80, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x09, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x0B, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"NEGB of $01 clears V", {0x50}, {0x02, 0, 0x01, 0, 0, 0, 0, 0}, {},
     Outcome{{0x09, 0, 0xFF, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x09, 0, 0xFF, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"NEG direct of $80", {0x00, 0x40}, {0x00, 0, 0, 0x20, 0, 0, 0, 0}, {{0x2040, 0x80}},
     Outcome{{0x09, 0, 0, 0x20, 0, 0, 0, 0}, 0x1002, 6, {{0x2040, 0x80}}},
     Outcome{{0x0B, 0, 0, 0x20, 0, 0, 0, 0}, 0x1002, 6, {{0x2040, 0x80}}}},
    {"INCA of $7F", {0x4C}, {0x00, 0x7F, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x08, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x0A, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"INCB of $00 with V set", {0x5C}, {0x02, 0, 0x00, 0, 0, 0, 0, 0}, {},
     Outcome{{0x02, 0, 0x01, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x00, 0, 0x01, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"INC extended of $7F", {0x7C, 0x30, 0x00}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {{0x3000, 0x7F}},
     Outcome{{0x08, 0, 0, 0, 0, 0, 0, 0}, 0x1003, 7, {{0x3000, 0x80}}},
     Outcome{{0x0A, 0, 0, 0, 0, 0, 0, 0}, 0x1003, 7, {{0x3000, 0x80}}}},
    {"DECA of $80", {0x4A}, {0x00, 0x80, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x7F, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x02, 0x7F, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"DECB of $01 with V set", {0x5A}, {0x02, 0, 0x01, 0, 0, 0, 0, 0}, {},
     Outcome{{0x06, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x04, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"DEC direct of $80", {0x0A, 0x40}, {0x00, 0, 0, 0x20, 0, 0, 0, 0}, {{0x2040, 0x80}},
     Outcome{{0x00, 0, 0, 0x20, 0, 0, 0, 0}, 0x1002, 6, {{0x2040, 0x7F}}},
     Outcome{{0x02, 0, 0, 0x20, 0, 0, 0, 0}, 0x1002, 6, {{0x2040, 0x7F}}}},
    // MUL: C from bit 7 of B.
    {"MUL with bit 7 of B set", {0x3D}, {0x00, 0x0C, 0x0C, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x00, 0x90, 0, 0, 0, 0, 0}, 0x1001, 11, {}},
     Outcome{{0x01, 0x00, 0x90, 0, 0, 0, 0, 0}, 0x1001, 11, {}}},
    {"MUL with bit 7 of B clear", {0x3D}, {0x01, 0x80, 0x02, 0, 0, 0, 0, 0}, {},
     Outcome{{0x01, 0x01, 0x00, 0, 0, 0, 0, 0}, 0x1001, 11, {}},
     Outcome{{0x00, 0x01, 0x00, 0, 0, 0, 0, 0}, 0x1001, 11, {}}},
    // LEA: Z from LEAX and LEAY only.
    {"LEAX to zero", {0x30, 0x01}, {0x00, 0, 0, 0, 0xFFFF, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1002, 5, {}},
     Outcome{{0x04, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1002, 5, {}}},
    {"LEAX to non-zero", {0x30, 0x84}, {0x0F, 0, 0, 0, 0x1234, 0, 0, 0}, {},
     Outcome{{0x0F, 0, 0, 0, 0x1234, 0, 0, 0}, 0x1002, 4, {}},
     Outcome{{0x0B, 0, 0, 0, 0x1234, 0, 0, 0}, 0x1002, 4, {}}},
    {"LEAY to zero", {0x31, 0xA4}, {0x00, 0, 0, 0, 0, 0x0000, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0, 0x0000, 0, 0}, 0x1002, 4, {}},
     Outcome{{0x04, 0, 0, 0, 0, 0x0000, 0, 0}, 0x1002, 4, {}}},
    // Each form sets Z on a path of its own: the 5-bit offset, ,R+ and the
    // others.
    {"LEAY by a 5-bit offset to non-zero", {0x31, 0x3F}, {0x04, 0, 0, 0, 0, 0x0002, 0, 0}, {},
     Outcome{{0x04, 0, 0, 0, 0, 0x0001, 0, 0}, 0x1002, 5, {}},
     Outcome{{0x00, 0, 0, 0, 0, 0x0001, 0, 0}, 0x1002, 5, {}}},
    {"LEAX ,X+ to zero", {0x30, 0x80}, {0x00, 0, 0, 0, 0x0000, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x04, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1002, 6, {}}},
    {"LEAY ,Y+ to non-zero", {0x31, 0xA0}, {0x04, 0, 0, 0, 0, 0x1234, 0, 0}, {},
     Outcome{{0x04, 0, 0, 0, 0, 0x1234, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0, 0, 0, 0, 0x1234, 0, 0}, 0x1002, 6, {}}},
    {"LEAX by an 8-bit offset to zero", {0x30, 0x88, 0x10}, {0x00, 0, 0, 0, 0xFFF0, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1003, 5, {}},
     Outcome{{0x04, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1003, 5, {}}},
    {"LEAU changes no flag", {0x33, 0xC4}, {0x00, 0, 0, 0, 0, 0, 0x0000, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0, 0, 0x0000, 0}, 0x1002, 4, {}},
     Outcome{{0x00, 0, 0, 0, 0, 0, 0x0000, 0}, 0x1002, 4, {}}},
    {"LEAS changes no flag", {0x32, 0xE4}, {0x04, 0, 0, 0, 0, 0, 0, 0x1234}, {},
     Outcome{{0x04, 0, 0, 0, 0, 0, 0, 0x1234}, 0x1002, 4, {}},
     Outcome{{0x04, 0, 0, 0, 0, 0, 0, 0x1234}, 0x1002, 4, {}}},
    // SWI: I and F set after stacking under the data sheet; SWI2 and SWI3
    // leave them. The vectors are 0 in a fresh machine.
    {"SWI", {0x3F}, {0x00, 0, 0, 0, 0, 0, 0, 0x8000}, {},
     Outcome{{0xD0, 0, 0, 0, 0, 0, 0, 0x7FF4}, 0x0000, 19, {{0x7FF4, 0xD0}, {0x7FFE, 0x10}, {0x7FFF, 0x01}}},
     Outcome{{0xD0, 0, 0, 0, 0, 0, 0, 0x7FF4}, 0x0000, 19, {{0x7FF4, 0x80}, {0x7FFE, 0x10}, {0x7FFF, 0x01}}}},
    {"SWI2", {0x10, 0x3F}, {0x05, 0, 0, 0, 0, 0, 0, 0x8000}, {},
     Outcome{{0x85, 0, 0, 0, 0, 0, 0, 0x7FF4}, 0x0000, 20, {{0x7FF4, 0x85}, {0x7FFE, 0x10}, {0x7FFF, 0x02}}},
     Outcome{{0x85, 0, 0, 0, 0, 0, 0, 0x7FF4}, 0x0000, 20, {{0x7FF4, 0x85}, {0x7FFE, 0x10}, {0x7FFF, 0x02}}}},
    {"SWI3", {0x11, 0x3F}, {0x00, 0, 0, 0, 0, 0, 0, 0x8000}, {},
     Outcome{{0x80, 0, 0, 0, 0, 0, 0, 0x7FF4}, 0x0000, 20, {{0x7FF4, 0x80}}},
     Outcome{{0x80, 0, 0, 0, 0, 0, 0, 0x7FF4}, 0x0000, 20, {{0x7FF4, 0x80}}}},
    // TFR and EXG between sizes, and the undefined codes.
    {"TFR A,X", {0x1F, 0x81}, {0x00, 0x12, 0, 0, 0x5555, 0, 0, 0}, {},
     Outcome{{0x00, 0x12, 0, 0, 0x0012, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0x12, 0, 0, 0xFF12, 0, 0, 0}, 0x1002, 6, {}}},
    {"TFR B,D", {0x1F, 0x90}, {0x00, 0x12, 0x34, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x00, 0x34, 0, 0, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0xFF, 0x34, 0, 0, 0, 0, 0}, 0x1002, 6, {}}},
    {"TFR CC,Y", {0x1F, 0xA2}, {0x05, 0, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x05, 0, 0, 0, 0, 0x0005, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x05, 0, 0, 0, 0, 0x0505, 0, 0}, 0x1002, 6, {}}},
    {"TFR DP,U", {0x1F, 0xB3}, {0x00, 0, 0, 0x20, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0x20, 0, 0, 0x0020, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0, 0, 0x20, 0, 0, 0x2020, 0}, 0x1002, 6, {}}},
    {"TFR X,B takes the low byte", {0x1F, 0x19}, {0x00, 0, 0, 0, 0x1234, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0x34, 0, 0x1234, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0, 0x34, 0, 0x1234, 0, 0, 0}, 0x1002, 6, {}}},
    {"TFR undefined,X", {0x1F, 0x61}, {0x00, 0, 0, 0, 0x1234, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0x0000, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0, 0, 0, 0xFFFF, 0, 0, 0}, 0x1002, 6, {}}},
    {"TFR undefined,A", {0x1F, 0xF8}, {0x00, 0x12, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x00, 0, 0, 0, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0xFF, 0, 0, 0, 0, 0, 0}, 0x1002, 6, {}}},
    {"TFR X,undefined writes nothing", {0x1F, 0x17}, {0x00, 0, 0, 0, 0x1234, 0, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0x1234, 0, 0, 0}, 0x1002, 6, {}},
     Outcome{{0x00, 0, 0, 0, 0x1234, 0, 0, 0}, 0x1002, 6, {}}},
    {"EXG A,X", {0x1E, 0x81}, {0x00, 0x12, 0, 0, 0x3456, 0, 0, 0}, {},
     Outcome{{0x00, 0x56, 0, 0, 0x0012, 0, 0, 0}, 0x1002, 8, {}},
     Outcome{{0x00, 0x56, 0, 0, 0xFF12, 0, 0, 0}, 0x1002, 8, {}}},
    {"EXG CC,X", {0x1E, 0xA1}, {0x05, 0, 0, 0, 0x1234, 0, 0, 0}, {},
     Outcome{{0x34, 0, 0, 0, 0x0005, 0, 0, 0}, 0x1002, 8, {}},
     Outcome{{0x34, 0, 0, 0, 0xFF05, 0, 0, 0}, 0x1002, 8, {}}},
    {"EXG DP,Y", {0x1E, 0xB2}, {0x00, 0, 0, 0x12, 0, 0xABCD, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0xCD, 0, 0x0012, 0, 0}, 0x1002, 8, {}},
     Outcome{{0x00, 0, 0, 0xCD, 0, 0xFF12, 0, 0}, 0x1002, 8, {}}},
    {"EXG Y,undefined", {0x1E, 0x2C}, {0x00, 0, 0, 0, 0, 0x1234, 0, 0}, {},
     Outcome{{0x00, 0, 0, 0, 0, 0x0000, 0, 0}, 0x1002, 8, {}},
     Outcome{{0x00, 0, 0, 0, 0, 0xFFFF, 0, 0}, 0x1002, 8, {}}},
    // SEX: V as it was under the data sheet.
    {"SEX of $80 with V set", {0x1D}, {0x02, 0x00, 0x80, 0, 0, 0, 0, 0}, {},
     Outcome{{0x08, 0xFF, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
     Outcome{{0x0A, 0xFF, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"SEX of $00 with V set", {0x1D}, {0x0A, 0x12, 0x00, 0, 0, 0, 0, 0}, {},
     Outcome{{0x04, 0x00, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
     Outcome{{0x06, 0x00, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    // DAA: the decimal adjust after an addition.
    {"DAA of $3B", {0x19}, {0x00, 0x3B, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x3B, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x00, 0x41, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"DAA of $9A carries", {0x19}, {0x00, 0x9A, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x00, 0x9A, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x05, 0x00, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"DAA after a half carry", {0x19}, {0x20, 0x11, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x20, 0x11, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x20, 0x17, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"DAA after a carry keeps C", {0x19}, {0x01, 0x20, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x01, 0x20, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x09, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    {"DAA of $F0 with V set", {0x19}, {0x02, 0xF0, 0, 0, 0, 0, 0, 0}, {},
     Outcome{{0x02, 0xF0, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}, Outcome{{0x03, 0x50, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}}},
    // The undocumented opcodes stay unrecognised in both sets.
    {"$01", {0x01, 0x40}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, unrecognised, unrecognised},
    {"$4E", {0x4E}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, unrecognised, unrecognised},
    {"$87", {0x87, 0x00}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, unrecognised, unrecognised},
    {"$10 $47", {0x10, 0x47}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, unrecognised, unrecognised},
    {"$11 $07", {0x11, 0x07, 0x40}, {0x00, 0, 0, 0, 0, 0, 0, 0}, {}, unrecognised, unrecognised},
};

// No name generator is given, as the row names hold spaces and signs that GoogleTest does not
// accept in test names. The tests are therefore numbered by row, and a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Differences, InstructionSetTest, ::testing::ValuesIn(differences));

// The data sheet's set is this system's with the five ASR keys added: no
// key lost, none gained beyond them, each shared key the same in its form,
// length and cycles.
TEST(InstructionSetRows, TheDatasheetAddsOnlyAsr) {
    // opcode_rows() answers for the set in force, so each table is copied inside its own scope and
    // the two copies are compared once both scopes have ended.
    std::vector<OpcodeRow> own, published;
    {
        const InstructionSetScope scope(InstructionSet::specified);
        // Two separate calls supply the two ends of the range, which works only while both refer
        // to the same storage.
        own.assign(opcode_rows().begin(), opcode_rows().end());
    }
    {
        const InstructionSetScope scope(InstructionSet::datasheet);
        published.assign(opcode_rows().begin(), opcode_rows().end());
    }
    // Collects the keys of the data sheet's table that have no partner at the current place in
    // this system's table.
    std::vector<uint16_t> added;
    // The next row of own still to be matched. It moves only on a match, so after the loop it is
    // the number of rows matched.
    std::size_t i = 0;
    // Walks both tables once, which needs them to list their shared keys in the same order. With
    // own keys $46, $48 and published keys $46, $47, $48, the first pair matches, $47 meets $48
    // and is taken as added, then $48 matches and i ends at 2.
    for (const OpcodeRow& row : published) {
        // The bound is tested first, so an added key that comes after the last own row does not
        // read past the end of the vector.
        if (i < own.size() && own[i].key == row.key) {
            // Uses up the own row. The reference stays valid because own is not changed during the
            // walk.
            const OpcodeRow& mine = own[i++];
            // Compares the characters, not the pointers, so equal names match wherever they are
            // stored.
            EXPECT_STREQ(row.mnemonic, mine.mnemonic) << "key " << std::hex << row.key;
            EXPECT_EQ(row.form, mine.form) << "key " << std::hex << row.key;
            EXPECT_EQ(row.length, mine.length) << "key " << std::hex << row.key;
            EXPECT_EQ(row.cycles, mine.cycles) << "key " << std::hex << row.key;
            EXPECT_STREQ(row.cycles_text, mine.cycles_text) << "key " << std::hex << row.key;
            EXPECT_EQ(row.group, mine.group) << "key " << std::hex << row.key;
        } else {
            // An own key absent from the published table would stop i, and the published rows
            // after it would then all land here, so one lost key shows up in both checks below.
            added.push_back(row.key);
        }
    }
    EXPECT_EQ(i, own.size()) << "every key of this system's set is in the data sheet's";
    // The exact list, in table order: ASR direct, A, B, indexed and extended. A further key fails
    // the comparison just as a missing one does.
    EXPECT_EQ(added, (std::vector<uint16_t>{0x07, 0x47, 0x57, 0x67, 0x77}));
}

}  // namespace
