#pragma once
#include "cpu/decoding_pages.h"

// Set by SYNC, which executes as a recognised instruction of its own length
// and cycles: the 6809 now waits. The core never waits itself; the loop that
// runs instructions clears the flag and decides what the wait means.
extern bool sync_waiting;

// Executes the one instruction at pc: 1 when its opcode key was recognised,
// 0 otherwise, with the machine unchanged but for the opcode fetch's side
// effects; a SYNC is recognised and sets sync_waiting. The caller adds
// instruction_cycles to total_cycles. Inline, so that a run loop pays one
// indirect call per instruction and no more. The pages are those of one
// instruction set, a constant of the loop.
template <const DecodingPages& pages>
inline int execute_instruction() {
    const uint16_t pc = machine.pc;
    const unsigned outcome =
        pc < plain_fetch_limit ? execute_key_below_io_page<0, pages>(pc, pc) : execute_key<0, pages>(mem_read(pc), pc);
    machine.pc = static_cast<uint16_t>(outcome);
    return outcome & UNRECOGNISED ? 0 : 1;
}

// The same in the session's instruction set, for a caller that runs one
// instruction at a time; a loop at full speed chooses its pages once with
// with_active_pages instead.
inline int execute_instruction() {
    return instruction_set == InstructionSet::datasheet ? execute_instruction<datasheet_decoding_pages>()
                                                        : execute_instruction<decoding_pages>();
}

// The six instruction groups by addressing mode. Each executes the
// instruction at pc and returns 1 if it owns the opcode key, else returns 0
// having changed nothing. execute_instruction finds the group in one lookup
// and never needs to try them in turn.
int exec_indexed_group();
int exec_immediate_group();
int exec_inherent_group();
int exec_direct_group();
int exec_branch_group();
int exec_extended_group();
