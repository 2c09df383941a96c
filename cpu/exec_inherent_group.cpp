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
    pull_registers<false>(entire ? 0xFF : 0x81);
    machine.instruction_cycles = entire ? 15 : 6;
}

// E (and for SWI, I and F) are set before stacking, so the stacked CC
// carries them.
template <uint16_t vector, unsigned mask_bits>
void software_interrupt() {
    machine.cc = static_cast<uint16_t>(machine.cc | CC_E | mask_bits);
    push_registers<false>(0xFF);
    machine.pc = mem_read_word(vector);
}

using enum OperandForm;

constexpr auto rows = in_group<InstructionGroup::inherent>({
    // key  mnemonic form length cycles text operation
    {0x12,   "nop",  none, 1, 2,  "~2",     no_operation},
    {0x13,   "sync", none, 1, 4,  "~4+",    synchronise},
    {0x19,   "daa",  none, 1, 2,  "~2",     no_operation},
    {0x1D,   "sex",  none, 1, 2,  "~2",     sign_extend},
    {0x39,   "rts",  none, 1, 5,  "~5",     return_from_subroutine},
    {0x3A,   "abx",  none, 1, 3,  "~3",     add_b_to_x},
    {0x3B,   "rti",  none, 1, 6,  "~6/~15", return_from_interrupt},
    {0x3D,   "mul",  none, 1, 11, "~11",    multiply},
    {0x3F,   "swi",  none, 1, 19, "~19",    software_interrupt<0xFFFA, CC_I | CC_F>},
    {0x40,   "nega", none, 1, 2,  "~2",     accumulator<reg_a, neg8>},
    {0x43,   "coma", none, 1, 2,  "~2",     accumulator<reg_a, com8>},
    {0x44,   "lsra", none, 1, 2,  "~2",     accumulator<reg_a, lsr8>},
    {0x46,   "rora", none, 1, 2,  "~2",     accumulator<reg_a, ror8>},
    {0x48,   "asla", none, 1, 2,  "~2",     accumulator<reg_a, asl8>},
    {0x49,   "rola", none, 1, 2,  "~2",     accumulator<reg_a, rol8>},
    {0x4A,   "deca", none, 1, 2,  "~2",     accumulator<reg_a, dec8>},
    {0x4C,   "inca", none, 1, 2,  "~2",     accumulator<reg_a, inc8>},
    {0x4D,   "tsta", none, 1, 2,  "~2",     accumulator<reg_a, tst8>},
    {0x4F,   "clra", none, 1, 2,  "~2",     accumulator<reg_a, clr8>},
    {0x50,   "negb", none, 1, 2,  "~2",     accumulator<reg_b, neg8>},
    {0x53,   "comb", none, 1, 2,  "~2",     accumulator<reg_b, com8>},
    {0x54,   "lsrb", none, 1, 2,  "~2",     accumulator<reg_b, lsr8>},
    {0x56,   "rorb", none, 1, 2,  "~2",     accumulator<reg_b, ror8>},
    {0x58,   "aslb", none, 1, 2,  "~2",     accumulator<reg_b, asl8>},
    {0x59,   "rolb", none, 1, 2,  "~2",     accumulator<reg_b, rol8>},
    {0x5A,   "decb", none, 1, 2,  "~2",     accumulator<reg_b, dec8>},
    {0x5C,   "incb", none, 1, 2,  "~2",     accumulator<reg_b, inc8>},
    {0x5D,   "tstb", none, 1, 2,  "~2",     accumulator<reg_b, tst8>},
    {0x5F,   "clrb", none, 1, 2,  "~2",     accumulator<reg_b, clr8>},
    {0x103F, "swi2", none, 2, 20, "~20",    software_interrupt<0xFFF4, 0>},
    {0x113F, "swi3", none, 2, 20, "~20",    software_interrupt<0xFFF2, 0>},
});

constexpr auto executors = row_executors<rows>();

}  // namespace

constinit const GroupTable inherent_group_table = {rows, executors.anywhere, executors.below_io_page};

int exec_inherent_group() { return execute_if_in_group(InstructionGroup::inherent); }
