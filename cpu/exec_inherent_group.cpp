#include "cpu/execute.h"
#include "cpu/group_execution.h"
#include "cpu/opcode_table.h"
#include "cpu/operations.h"

// Instructions without operand bytes: accumulator operations, SEX, ABX, MUL,
// the returns and the software interrupts.

bool sync_waiting = false;

namespace {

template <ByteRegister reg, AluOp op>
void accumulator() {
    machine.*reg = static_cast<uint16_t>(alu8(op, machine.*reg, 0));
}

// There are no interrupts to wait for: SYNC only says that the 6809 waits,
// and the loop that runs it decides what waiting means.
void synchronise() { sync_waiting = true; }

void sign_extend() {
    machine.a = machine.b & 0x80 ? 0xFF : 0x00;
    alu16(tst16, get_d(), 0);
}

void return_from_subroutine() { machine.pc = pull_word_s(); }

void add_b_to_x() { machine.x = static_cast<uint16_t>(machine.x + machine.b); }

void multiply() { set_d(alu8(mul8, machine.a, machine.b)); }

// The stacked CC tells whether the whole state was stacked. The counts are
// fixed, whatever the pull sequence would add per byte.
void return_from_interrupt() {
    const bool entire = mem_read(machine.s) & CC_E;
    pull_registers<0>(entire ? 0xFF : 0x81);
    machine.instruction_cycles = entire ? 15 : 6;
}

// E (and for SWI, I and F) are set before stacking, so the stacked CC
// carries them.
template <uint16_t vector, unsigned mask_bits>
void software_interrupt() {
    machine.cc = static_cast<uint16_t>(machine.cc | CC_E | mask_bits);
    push_registers<0>(0xFF);
    machine.pc = mem_read_word(vector);
}

constexpr OpcodeRow rows[] = {
    // key  mnemonic bytes cycles operation
    {0x12,   "NOP",  1, 2, no_operation},
    {0x13,   "SYNC", 1, 4, synchronise},
    {0x19,   "DAA",  1, 2, no_operation},
    {0x1D,   "SEX",  1, 2, sign_extend},
    {0x39,   "RTS",  1, 5, return_from_subroutine},
    {0x3A,   "ABX",  1, 3, add_b_to_x},
    {0x3B,   "RTI",  1, 6, return_from_interrupt},
    {0x3D,   "MUL",  1, 11, multiply},
    {0x3F,   "SWI",  1, 19, software_interrupt<0xFFFA, CC_I | CC_F>},
    {0x40,   "NEGA", 1, 2, accumulator<reg_a, neg8>},
    {0x43,   "COMA", 1, 2, accumulator<reg_a, com8>},
    {0x44,   "LSRA", 1, 2, accumulator<reg_a, lsr8>},
    {0x46,   "RORA", 1, 2, accumulator<reg_a, ror8>},
    {0x48,   "ASLA", 1, 2, accumulator<reg_a, asl8>},
    {0x49,   "ROLA", 1, 2, accumulator<reg_a, rol8>},
    {0x4A,   "DECA", 1, 2, accumulator<reg_a, dec8>},
    {0x4C,   "INCA", 1, 2, accumulator<reg_a, inc8>},
    {0x4D,   "TSTA", 1, 2, accumulator<reg_a, tst8>},
    {0x4F,   "CLRA", 1, 2, accumulator<reg_a, clr8>},
    {0x50,   "NEGB", 1, 2, accumulator<reg_b, neg8>},
    {0x53,   "COMB", 1, 2, accumulator<reg_b, com8>},
    {0x54,   "LSRB", 1, 2, accumulator<reg_b, lsr8>},
    {0x56,   "RORB", 1, 2, accumulator<reg_b, ror8>},
    {0x58,   "ASLB", 1, 2, accumulator<reg_b, asl8>},
    {0x59,   "ROLB", 1, 2, accumulator<reg_b, rol8>},
    {0x5A,   "DECB", 1, 2, accumulator<reg_b, dec8>},
    {0x5C,   "INCB", 1, 2, accumulator<reg_b, inc8>},
    {0x5D,   "TSTB", 1, 2, accumulator<reg_b, tst8>},
    {0x5F,   "CLRB", 1, 2, accumulator<reg_b, clr8>},
    {0x103F, "SWI2", 2, 20, software_interrupt<0xFFF4, 0>},
    {0x113F, "SWI3", 2, 20, software_interrupt<0xFFF2, 0>},
};

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable inherent_group_table = {InstructionGroup::inherent, rows, executors.anywhere, executors.below_io_page};

int exec_inherent_group() { return execute_if_in_group(InstructionGroup::inherent); }
