/*
 * Runs the opcodes that need no operand bytes: operations on A and B, the returns, the software
 * interrupts and SYNC. Those whose effect one step shows completely are table rows. A software
 * interrupt is tested as a round trip instead, where the interrupt stacks the registers and an RTI
 * at the vector's target takes them back. SYNC has its own test because it reports through a flag
 * outside the machine, which has to be cleared around the step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/execute.h"
#include "support/console_recorder.h"
#include "support/cpu_machine.h"

namespace {

// The fixture, and with it the machine, is made anew for each row, so the stack bytes that the RTS
// and RTI rows place cannot reach a later row.
class InherentGroupTest : public ::testing::TestWithParam<InstructionCase> {
protected:
    FreshMachine fresh;
};

// For RTI the E flag in the stacked CC decides the frame. With $05 at $7FFD it is clear, so three
// bytes, CC and pc, are pulled in 6 cycles; with $80 at $7FF4 it is set, so twelve bytes are
// pulled in 15. Both leave S at $8000.
TEST_P(InherentGroupTest, Executes) { run_instruction_case(GetParam()); }

// Registers: {cc, a, b, dp, x, y, u, s}; flags E80 F40 H20 I10 N08 Z04 V02 C01.
const InstructionCase inherent_cases[] = {
    {"NOP", {0x12}, {0x0F, 1, 2, 3, 4, 5, 6, 7}, {}, {0x0F, 1, 2, 3, 4, 5, 6, 7}, 0x1001, 2, {}},
    {"DAA does nothing", {0x19}, {0x2B, 0x9A, 0, 0, 0, 0, 0, 0}, {}, {0x2B, 0x9A, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"SEX of $80", {0x1D}, {0x02, 0x00, 0x80, 0, 0, 0, 0, 0}, {}, {0x08, 0xFF, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"SEX of $00", {0x1D}, {0x0A, 0x12, 0x00, 0, 0, 0, 0, 0}, {}, {0x04, 0x00, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"ABX wraps, no flags", {0x3A}, {0x00, 0, 0x01, 0, 0xFFFF, 0, 0, 0}, {}, {0x00, 0, 0x01, 0, 0x0000, 0, 0, 0},
     0x1001, 3, {}},
    {"ABX takes B unsigned", {0x3A}, {0x00, 0, 0xFF, 0, 0x1000, 0, 0, 0}, {}, {0x00, 0, 0xFF, 0, 0x10FF, 0, 0, 0},
     0x1001, 3, {}},
    {"MUL keeps C", {0x3D}, {0x01, 0x80, 0x02, 0, 0, 0, 0, 0}, {}, {0x01, 0x01, 0x00, 0, 0, 0, 0, 0}, 0x1001, 11, {}},
    {"MUL by zero sets Z", {0x3D}, {0x00, 0x00, 0x37, 0, 0, 0, 0, 0}, {}, {0x04, 0x00, 0x00, 0, 0, 0, 0, 0}, 0x1001,
     11, {}},
    {"RTS", {0x39}, {0x00, 0, 0, 0, 0, 0, 0, 0x7FFE}, {{0x7FFE, 0x20}, {0x7FFF, 0x02}},
     {0x00, 0, 0, 0, 0, 0, 0, 0x8000}, 0x2002, 5, {}},
    {"RTI of a short frame", {0x3B}, {0xFF, 0, 0, 0, 0, 0, 0, 0x7FFD}, {{0x7FFD, 0x05}, {0x7FFE, 0x30}, {0x7FFF, 0x00}},
     {0x05, 0, 0, 0, 0, 0, 0, 0x8000}, 0x3000, 6, {}},
    {"RTI of a whole frame", {0x3B}, {0x00, 0, 0, 0, 0, 0, 0, 0x7FF4},
     {{0x7FF4, 0x80}, {0x7FF5, 0x11}, {0x7FF6, 0x22}, {0x7FF7, 0x33}, {0x7FF8, 0x44}, {0x7FF9, 0x45},
      {0x7FFA, 0x55}, {0x7FFB, 0x56}, {0x7FFC, 0x66}, {0x7FFD, 0x67}, {0x7FFE, 0x30}, {0x7FFF, 0x01}},
     {0x80, 0x11, 0x22, 0x33, 0x4445, 0x5556, 0x6667, 0x8000}, 0x3001, 15, {}},
    {"NEGA", {0x40}, {0x00, 0x01, 0, 0, 0, 0, 0, 0}, {}, {0x09, 0xFF, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"COMA", {0x43}, {0x00, 0x55, 0, 0, 0, 0, 0, 0}, {}, {0x09, 0xAA, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"LSRA", {0x44}, {0x08, 0x81, 0, 0, 0, 0, 0, 0}, {}, {0x01, 0x40, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"RORA", {0x46}, {0x01, 0x00, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"ASLA", {0x48}, {0x00, 0xC0, 0, 0, 0, 0, 0, 0}, {}, {0x09, 0x80, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"ROLA", {0x49}, {0x01, 0x7F, 0, 0, 0, 0, 0, 0}, {}, {0x0A, 0xFF, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"DECA", {0x4A}, {0x00, 0x00, 0, 0, 0, 0, 0, 0}, {}, {0x08, 0xFF, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"INCA", {0x4C}, {0x00, 0xFF, 0, 0, 0, 0, 0, 0}, {}, {0x04, 0x00, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"TSTA", {0x4D}, {0x03, 0x00, 0, 0, 0, 0, 0, 0}, {}, {0x05, 0x00, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"CLRA", {0x4F}, {0x0B, 0x42, 0, 0, 0, 0, 0, 0}, {}, {0x04, 0x00, 0, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"NEGB", {0x50}, {0x00, 0, 0x80, 0, 0, 0, 0, 0}, {}, {0x09, 0, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"COMB", {0x53}, {0x00, 0, 0xFF, 0, 0, 0, 0, 0}, {}, {0x05, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"LSRB", {0x54}, {0x00, 0, 0x01, 0, 0, 0, 0, 0}, {}, {0x05, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"RORB", {0x56}, {0x00, 0, 0x03, 0, 0, 0, 0, 0}, {}, {0x01, 0, 0x01, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"ASLB", {0x58}, {0x00, 0, 0x01, 0, 0, 0, 0, 0}, {}, {0x00, 0, 0x02, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"ROLB", {0x59}, {0x00, 0, 0x80, 0, 0, 0, 0, 0}, {}, {0x07, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"DECB keeps V", {0x5A}, {0x02, 0, 0x80, 0, 0, 0, 0, 0}, {}, {0x02, 0, 0x7F, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"INCB", {0x5C}, {0x00, 0, 0x7F, 0, 0, 0, 0, 0}, {}, {0x08, 0, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"TSTB", {0x5D}, {0x00, 0, 0x80, 0, 0, 0, 0, 0}, {}, {0x08, 0, 0x80, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
    {"CLRB", {0x5F}, {0x20, 0, 0x42, 0, 0, 0, 0, 0}, {}, {0x24, 0, 0x00, 0, 0, 0, 0, 0}, 0x1001, 2, {}},
};

// Several rows start with flags set to show which ones survive: MUL of $80 by $02 gives $0100 in A
// and B and keeps the C it began with, and DECB from $80 keeps V.
INSTANTIATE_TEST_SUITE_P(Cases, InherentGroupTest, ::testing::ValuesIn(inherent_cases));

// One row per interrupt instruction. The rows differ in opcode length, vector, flags and cycles;
// the frame layout and the way back are the same for all.
struct SoftwareInterrupt {
    const char* name;
    std::vector<uint8_t> code;
    // Counted from $FFF0, so 10 stands for $FFFA. The low byte of the vector is at the next index.
    int vector_index;  // into the shadow, for the vector's high byte
    uint16_t cc_after;
    int cycles;
};

// Lets gtest name the interrupt when a row fails; without it the struct would be printed as raw
// bytes.
void PrintTo(const SoftwareInterrupt& c, std::ostream* os) { *os << c.name; }

class SoftwareInterruptTest : public ::testing::TestWithParam<SoftwareInterrupt> {
protected:
    FreshMachine fresh;
};

// The second half depends on the first: RTI runs at the address the vector supplied and reads the
// frame the interrupt wrote, so the steps cannot be swapped or split.
TEST_P(SoftwareInterruptTest, StacksEverythingAndRtiRestoresIt) {
    const SoftwareInterrupt& c = GetParam();
    load_bytes(0x1000, c.code);
    machine.memory[0xFFFA] = 0x99;  // the image under the shadow is not used
    // High byte first, which makes the target $C000. For SWI, a read of the image instead would
    // send pc to $99xx.
    machine.vector_shadow[c.vector_index] = 0xC0;
    machine.vector_shadow[c.vector_index + 1] = 0x00;
    load_bytes(0xC000, {0x3B});  // RTI
    // The values differ from register to register, so two that changed places in the frame would
    // be noticed. With S at $8000 the frame fills $7FF4 to $7FFF.
    const Registers before = {0x0F, 0x11, 0x22, 0x33, 0x4444, 0x5555, 0x6666, 0x8000};
    set_registers(before);
    machine.pc = 0x1000;
    // The stacked pc is that of the next instruction: $1001 after the one-byte SWI, $1002 after
    // the two-byte SWI2 and SWI3.
    const uint16_t return_address = static_cast<uint16_t>(0x1000 + c.code.size());

    // Fatal on failure, since without a recognised interrupt there is no frame for the rest of the
    // test to examine.
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_EQ(machine.pc, 0xC000);
    // Twelve bytes: two each for pc, U, Y and X, one each for DP, B, A and CC.
    EXPECT_EQ(machine.s, 0x8000 - 12);
    EXPECT_EQ(machine.cc, c.cc_after);
    EXPECT_EQ(machine.instruction_cycles, c.cycles);
    // Copied from the lowest address up, the reverse of the push order, so CC comes first and the
    // low byte of pc last. The end pointer at $8000 is exclusive.
    const std::vector<uint8_t> frame(machine.memory + 0x7FF4, machine.memory + 0x8000);
    EXPECT_EQ(frame, (std::vector<uint8_t>{static_cast<uint8_t>(c.cc_after), 0x11, 0x22, 0x33, 0x44, 0x44, 0x55, 0x55,
                                           0x66, 0x66, static_cast<uint8_t>(return_address >> 8),
                                           static_cast<uint8_t>(return_address)}));

    // Everything but S is wiped, so the values compared at the end can only come from the frame. S
    // has to stay, because RTI finds the frame through it. pc is not among these registers and
    // remains at $C000.
    set_registers({0, 0, 0, 0, 0, 0, 0, machine.s});
    ASSERT_EQ(execute_instruction(), 1);
    // 15 cycles is the cost of pulling a whole frame; the E flag in the stacked CC is what selects
    // it.
    EXPECT_EQ(machine.instruction_cycles, 15);
    EXPECT_EQ(machine.pc, return_address);
    Registers expected = before;
    // RTI brings back the CC that was stacked, with the interrupt's flags already in it, so after
    // SWI it is $DF and not the original $0F. S needs no such change: twelve pulls return it to
    // $8000.
    expected.cc = c.cc_after;
    EXPECT_EQ(describe(current_registers()), describe(expected));
}

const SoftwareInterrupt software_interrupts[] = {
    {"SWI through $FFFA sets E, F and I", {0x3F}, 10, 0xDF, 19},
    {"SWI2 through $FFF4 sets E", {0x10, 0x3F}, 4, 0x8F, 20},
    {"SWI3 through $FFF2 sets E", {0x11, 0x3F}, 2, 0x8F, 20},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SoftwareInterruptTest, ::testing::ValuesIn(software_interrupts));

// The core never waits: the loop that runs the SYNC decides what waiting means.
TEST(SyncTest, ReportsTheWaitWithoutWaiting) {
    FreshMachine fresh;
    load_bytes(0x1000, {0x13});  // SYNC
    // A key is ready in the console, so a core that polled or waited for input during SYNC would
    // have something to take.
    console_record.keys.push_back('a');
    machine.pc = 0x1000;
    // The flag lives outside the machine. Cleared here, it can be true afterwards only if this
    // step set it.
    sync_waiting = false;
    ASSERT_EQ(execute_instruction(), 1);
    EXPECT_TRUE(sync_waiting);
    // Cleared again so that a later test in the same process does not find a wait it never asked
    // for. The check above is non-fatal, so this line is reached even when it fails.
    sync_waiting = false;
    EXPECT_TRUE(console_record.events.empty());
    // The key is still queued and key_ready is still 0, so fetching input is left wholly to the
    // caller.
    EXPECT_EQ(console_record.keys.size(), 1u);
    // pc is already past the SYNC, so a caller that ends the wait just goes on with the next
    // instruction and does not have to step over it.
    EXPECT_EQ(machine.pc, 0x1001);
    EXPECT_EQ(machine.instruction_cycles, 4);
    EXPECT_EQ(machine.key_ready, 0);
}

}  // namespace
