/*
 * Moves the processor between normal running, its waits and its handlers by changing machine and
 * interrupt_state directly. enter_cwai_wait stacks the registers ahead of time, and the wait it
 * leaves behind tells enter not to stack them again when take_interrupt later accepts a line.
 * Acceptance hangs on the CC mask bits, or for NMI on the armed flag that reset_processor clears.
 */
#include "cpu/interrupts.h"

#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "cpu/stack.h"

namespace {

struct Entry {
    uint16_t vector;
    uint16_t masks;   // set in CC after stacking
    bool entire;      // E set and every register stacked, or E clear and pc and CC
    unsigned cycles;
};

constexpr Entry NMI_ENTRY{NMI_VECTOR, CC_I | CC_F, true, NMI_ENTRY_CYCLES};
constexpr Entry FIRQ_ENTRY{FIRQ_VECTOR, CC_I | CC_F, false, FIRQ_ENTRY_CYCLES};
constexpr Entry IRQ_ENTRY{IRQ_VECTOR, CC_I, true, IRQ_ENTRY_CYCLES};

void enter(const Entry& entry) {
    if (interrupt_state.wait == ProcessorWait::cwai) {
        machine.instruction_cycles = ENTRY_AFTER_CWAI_CYCLES;
    } else {
        // E goes in before the push, so that the stacked CC tells RTI how much to pull; the masks
        // go in after it, so that RTI brings back the old ones.
        machine.cc = static_cast<uint16_t>(entry.entire ? machine.cc | CC_E : machine.cc & ~CC_E);
        push_registers<false>(entry.entire ? 0xFF : 0x81);
        machine.instruction_cycles = static_cast<uint16_t>(entry.cycles);
    }
    interrupt_state.wait = ProcessorWait::none;
    machine.cc = static_cast<uint16_t>(machine.cc | entry.masks);
    machine.pc = mem_read_word(entry.vector);
}

bool nmi_armed() {
    // The flag latches, so a later return of S to its reset value does not disarm NMI.
    if (!interrupt_state.nmi_armed && machine.s != interrupt_state.s_at_reset) interrupt_state.nmi_armed = true;
    return interrupt_state.nmi_armed;
}

}  // namespace

void reset_processor() {
    machine.cc = CC_I | CC_F;
    machine.dp = 0;
    machine.pc = mem_read_word(RESET_VECTOR);
    interrupt_state.wait = ProcessorWait::none;
    interrupt_state.nmi_armed = false;
    interrupt_state.s_at_reset = machine.s;
    interrupt_lines.nmi = false;
}

void enter_cwai_wait(uint8_t mask) {
    machine.cc = static_cast<uint16_t>((machine.cc & mask) | CC_E);
    push_registers<false>(0xFF);
    interrupt_state.wait = ProcessorWait::cwai;
}

std::optional<Line> take_interrupt() {
    // Even a masked line ends SYNC; the program then runs on without an entry.
    if (interrupt_state.wait == ProcessorWait::sync && interrupt_lines.any()) interrupt_state.wait = ProcessorWait::none;
    if (interrupt_lines.nmi && nmi_armed()) {
        interrupt_lines.nmi = false;
        enter(NMI_ENTRY);
        return Line::nmi;
    }
    if (interrupt_lines.firq && !(machine.cc & CC_F)) {
        enter(FIRQ_ENTRY);
        return Line::firq;
    }
    if (interrupt_lines.irq && !(machine.cc & CC_I)) {
        enter(IRQ_ENTRY);
        return Line::irq;
    }
    return std::nullopt;
}
