#pragma once
#include <cstdint>

#include "cpu/interrupt_lines.h"

// What a run of the session loop stopped on.
struct SessionStop {
    enum Kind { breakpoint, watch, unrecognised, sync, limit, returned, input, escape, interrupt, rom_write } kind;
    uint16_t pc;               // pc after the stop: the breakpoint's address; the unrecognised or SYNC instruction's
                               // address; the return's address; after the writing, reading or last instruction for
                               // watch, input, limit, escape and rom_write (written: the ROM address)
    uint16_t written = 0;      // watch: the watched address that was written (the lowest one if several)
    uint16_t writer = 0;       // watch: address of the instruction that wrote
    uint16_t reader = 0;       // input: address of the instruction that read $FF08
    uint8_t opcode = 0;        // unrecognised: the first byte
    uint8_t after_prefix = 0;  // unrecognised: the byte after a $10 or $11 prefix
    uint64_t executed = 0;     // instructions executed by this run
    uint16_t routine = 0;      // returned: the called routine's address, set by the caller
    Line line = Line::irq;     // interrupt: the line whose entry was taken; pc is the handler's first instruction,
                               // reader the address the program was interrupted at
};
