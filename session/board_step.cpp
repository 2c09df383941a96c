/*
 * Charges the timer for one instruction or wait before looking at the lines, so that a tick
 * falling due can be taken at this boundary.
 */
#include "session/board_step.h"

#include "cpu/execute.h"
#include "cpu/interrupts.h"

int step_board_instruction(Board& board) {
    int outcome = 1;
    uint32_t cycles = 0;
    if (!interrupt_state.waiting()) {
        sync_waiting = false;
        outcome = execute_instruction();
        if (sync_waiting) {
            sync_waiting = false;
            interrupt_state.wait = ProcessorWait::sync;
        }
        cycles = machine.instruction_cycles;
    } else if (board.timer && !interrupt_lines.any()) {
        // Skipped while a line is active, so cycles stays 0.
        cycles = board.timer->cycles_to_tick();
    }
    if (board.timer) board.timer->advance(cycles);
    if (interrupt_lines.any() || interrupt_state.waiting()) {
        if (take_interrupt()) {
            cycles += machine.instruction_cycles;
            // Only the entry's cycles: the timer has already seen the rest.
            if (board.timer) board.timer->advance(machine.instruction_cycles);
        }
        // A pulse lasts for one boundary, whether taken or not.
        interrupt_lines.irq &= ~SOURCE_PULSE;
        interrupt_lines.firq &= ~SOURCE_PULSE;
    }
    machine.instruction_cycles = static_cast<uint16_t>(cycles);
    return outcome;
}
