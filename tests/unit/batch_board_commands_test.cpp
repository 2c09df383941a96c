// The board commands: machine, reset, the interrupt lines and the stops on
// interrupts and ROM writes.
#include "batch_fixture.h"
#include "cpu/interrupts.h"
#include "machines/machine_setup.h"
#include "support/instruction_set_scope.h"

namespace {

// Runs short batch scripts on the built-in sbc board and on the specified machine, and compares
// exit status, output and error text. A table row pairs a script with what it must leave behind;
// the single test takes the rows in turn, restores a known starting state and hands the script to
// the fixture's run. Scripts that succeed check the machine themselves through their expect lines,
// while refused commands are recognised by status 2 and their exact message. The installed machine
// outlasts a script, so both the loop and the teardown put the specified one back.
struct BoardCase {
    const char* name;
    const char* script;
    int status;
    const char* out;  // nullptr: not compared
    const char* err;
};

// An sbc whose ROM holds a reset vector to $C000, an IRQ vector to $C100 and
// an NMI vector to $C200, each a BRA * but the start: LDS #$7F00 at $C000,
// ANDCC #$EF at $C004, BRA * at $C006.
#define SBC_PROGRAM                                                                                    \
    "machine sbc\nquiet\nasm fff8 \"fdb $c100\"\nasm fffc \"fdb $c200,$c000\"\nasm c000 \"lds #$7f00\"\n" \
    "asm c004 \"andcc #$ef\"\nasm c006 \"bra *\"\nasm c100 \"bra *\"\nasm c200 \"bra *\"\nreset\n"

// With S at $7F00 an IRQ pushes 12 bytes, leaving S at $7EF4 with CC lowest and pc at $7EFE; a
// FIRQ pushes 3 and leaves S at $7EFD. Reset gives CC $50, ANDCC #$EF makes it $40, and the IRQ
// stacks it as $C0 because E is set first. An irq pulse sent before the run meets the mask at the
// first boundary and is lost, whereas a held line is still there once ANDCC clears I.
const BoardCase board_cases[] = {
    {"machine sbc resets to the reset vector", SBC_PROGRAM "expect pc c000\nexpect cc 50\nexpect dp 00\n", 0,
     nullptr, ""},
    {"a poke into ROM changes nothing", SBC_PROGRAM "poke c100 12\nexpect mem c100 20\n", 0, nullptr, ""},
    {"break romwrite stops after the store",
     SBC_PROGRAM "asm 7000 \"stb $c100\"\nset pc 7000\nbreak romwrite\nrun\nexpect pc 7003\nexpect mem c100 20\n", 0,
     nullptr, ""},
    {"irq enters through $FFF8 with the entire state stacked: 19 cycles",
     SBC_PROGRAM "run 2\ncycles 0\nbreak irq\nirq\nrun\nexpect stop \"irq at $C006\"\nexpect pc c100\n"
                 "expect s 7ef4\nexpect cycles 19\nexpect mem 7ef4 c0\nexpect mem 7efe c0 06\n",
     0, nullptr, ""},
    {"a masked irq pulse is gone after one boundary",
     SBC_PROGRAM "irq\nrun 3\nexpect pc c006\nbreak irq\nrun 10\nexpect stop \"10 instructions\"\n", 0, nullptr, ""},
    {"irq on holds the line through a mask until taken",
     SBC_PROGRAM "irq on\nbreak irq\nrun\nexpect stop \"irq at $C006\"\nexpect cc d0\nirq off\nrun 5\n"
                 "expect stop \"5 instructions at $C100\"\n",
     0, nullptr, ""},
    {"firq stacks pc and CC with E clear: 10 cycles",
     SBC_PROGRAM "asm fff6 \"fdb $c100\"\nasm c004 \"andcc #$af\"\nrun 2\ncycles 0\nbreak firq\nfirq\nrun\n"
                 "expect stop \"firq at $C006\"\nexpect s 7efd\nexpect mem 7efd 00\nexpect cycles 10\nexpect cc 50\n",
     0, nullptr, ""},
    {"nmi waits after reset until S is loaded",
     SBC_PROGRAM "nmi\nbreak nmi\nrun 1\nexpect stop \"1 instructions at $C004\"\nrun\n"
                 "expect stop \"nmi at $C004\"\nexpect pc c200\nexpect cc d0\n",
     0, nullptr, ""},
    {"keys queued before machine reach the ACIA, in order with later ones",
     "keys \"ab\"\n" SBC_PROGRAM "keys \"c\"\npoke a000 15\nasm 7000 \"lda $a001\"\nasm 7003 \"ldb $a001\"\n"
     "asm 7006 \"std $7100\"\nasm 7009 \"lda $a001\"\nasm 700c \"sta $7102\"\nset pc 7000\nrun 5\n"
     "expect mem 7100 61 62 63\nexpect mem a000 02\n",
     0, nullptr, ""},
    {"a wait that nothing can end stops the run",
     SBC_PROGRAM "asm c006 \"sync\"\nrun\nexpect stop \"sync at $C007\"\n", 0, nullptr, ""},
    {"irq on the specified machine", "irq\n", 2, "",
     "morva: test.bat:1: irq: the specified machine has no interrupt lines\n"},
    {"break irq on the specified machine", "break irq\n", 2, "",
     "morva: test.bat:1: break: the specified machine has no interrupt lines or ROM\n"},
    {"irq with a bad state", "machine sbc\nirq maybe\n", 2, "",
     "morva: test.bat:2: irq: \"maybe\" is neither on nor off\n"},
    {"nmi is an edge", "machine sbc\nnmi on\n", 2, "", "morva: test.bat:2: nmi: too many arguments\n"},
    {"unbreak without a break", "machine sbc\nunbreak firq\n", 2, "", "morva: test.bat:2: unbreak: no break on firq\n"},
    {"this system's set on a board", "machine sbc\ncpu specified\n", 2, "",
     "morva: test.bat:2: cpu: a board runs the data sheet's instruction set\n"},
    {"machine after a run", "run 1\nmachine sbc\n", 2, nullptr,
     "morva: test.bat:2: machine: must come before the first run, step, over, trace or call\n"},
    {"an unknown machine", "machine pdp11\n", 2, "",
     "morva: test.bat:1: machine: pdp11: not a built-in machine (specified, sbc) nor a file that can be read\n"},
};

class BatchBoardCommands : public BatchTest {
protected:
    void TearDown() override {
        // Goes before the base teardown, so that runs with the specified machine in place and no
        // board reaches the next test.
        install_machine(find_machine("specified"));
        BatchTest::TearDown();
    }
};

TEST_F(BatchBoardCommands, RunTheChipsResetAndInterrupts) {
    for (const BoardCase& c : board_cases) {
        // A board runs the data sheet's instruction set, so each row opens its own scope and
        // starts from the specified set whatever the row before it installed.
        const InstructionSetScope scope(InstructionSet::specified);
        reset();
        // Rows without a machine line, such as the refused irq, rely on this: the previous row may
        // have left the sbc installed.
        install_machine(find_machine("specified"));
        ScriptOutcome outcome = run(c.script);
        EXPECT_EQ(outcome.status, c.status) << c.name << "\n" << outcome.out << outcome.err;
        // Comparing a std::string with a null pointer is undefined, so this test must come first.
        if (c.out) {
            EXPECT_EQ(outcome.out, c.out) << c.name;
        }
        EXPECT_EQ(outcome.err, c.err) << c.name;
    }
}

}  // namespace
