/*
 * Changes the machine from a script: registers, memory, the cycle counter and the key queue. Each
 * command parses its words through ScriptArguments, and the memory commands store through
 * mem_write.
 */
#include "batch/batch_commands.h"
#include "batch/key_text.h"
#include "batch/register_fields.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"

void set_command(BatchSession&, const ScriptArguments& arguments) {
    const RegisterField& reg = arguments.register_field(0);
    uint16_t value = arguments.register_value(1, reg);
    arguments.at_most(2);
    set_register_value(reg, value);
}

// Stores as a 6809 store does, through the memory map, upward with the wrap.
void poke_command(BatchSession&, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "ADDRESS");
    // Reports a missing BYTE, since the loop would otherwise store nothing without a word.
    arguments.word(1, "BYTE");
    for (std::size_t k = 1; k < arguments.count(); ++k) mem_write(address++, arguments.byte(k, "BYTE"));
}

// Words high byte first, as the 6809 stores a 16-bit register.
void pokew_command(BatchSession&, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "ADDRESS");
    arguments.word(1, "WORD");
    for (std::size_t k = 1; k < arguments.count(); ++k) {
        // A word is parsed like an address because both are 16 bits wide; 1234 is stored as 12,
        // then 34.
        const uint16_t word = arguments.address(k, "WORD");
        mem_write(address++, static_cast<uint8_t>(word >> 8));
        mem_write(address++, static_cast<uint8_t>(word));
    }
}

// The range is inclusive and wraps past $FFFF, as the Fill memory command fills.
void fill_command(BatchSession&, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "START");
    uint16_t end = arguments.address(1, "END");
    uint8_t value = arguments.byte(2, "BYTE");
    arguments.at_most(3);
    // Testing for inequality lets the range wrap: FFFE to 0001 stores at FFFE, FFFF and 0000, and
    // the line after the loop adds 0001. Storing END separately also makes a single byte work when
    // START equals END.
    for (; address != end; ++address) mem_write(address, value);
    mem_write(end, value);
}

void cycles_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(1);
    if (!arguments.has(0)) {
        session.out << machine.total_cycles << '\n';
        return;
    }
    machine.total_cycles = arguments.signed_decimal(0, "DECIMAL");
}

void keys_command(BatchSession& session, const ScriptArguments& arguments) {
    const ScriptWord& text = arguments.script_word(0, "TEXT");
    arguments.at_most(1);
    // The escape marks go along so that an escaped byte is queued as itself and not decoded as
    // UTF-8.
    queue_keys(session.machine, keyboard_codes(text.text, text.escaped));
}
