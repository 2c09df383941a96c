#include <cstdio>

#include "batch/batch_commands.h"
#include "batch/batch_text.h"
#include "batch/screen_rows.h"
#include "cpu/memory_map.h"
#include "disasm/listing_line.h"
#include "platform/display_buffer.h"

namespace {

constexpr int line_bytes = 16;
constexpr uint64_t default_lines = 16;

}  // namespace

void regs_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(0);
    session.out << registers_line() << '\n';
}

// Whole lines of sixteen bytes from START up to the one that holds END (a
// page of 256 bytes when END is absent), upward with the wrap; every byte
// read through the memory map, as the Memory dump reads it.
void dump_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "START");
    uint16_t end = arguments.has(1) ? arguments.address(1, "END") : static_cast<uint16_t>(address + 255);
    arguments.at_most(2);
    const unsigned bytes = static_cast<uint16_t>(end - address) + 1u;
    for (unsigned line = 0; line < (bytes + line_bytes - 1) / line_bytes; ++line) {
        char text[8 + 3 * line_bytes];
        int used = std::snprintf(text, sizeof text, "%04X:", address);
        for (int k = 0; k < line_bytes; ++k)
            used += std::snprintf(text + used, sizeof text - used, " %02X", mem_read(address++));
        session.out << text << '\n';
    }
}

void disasm_command(BatchSession& session, const ScriptArguments& arguments) {
    uint16_t address = arguments.address(0, "START");
    uint64_t lines = arguments.has(1) ? arguments.decimal(1, "N") : default_lines;
    arguments.at_most(2);
    for (uint64_t line = 0; line < lines; ++line) {
        const ListingLine listed = disassemble_instruction(machine.memory, address);
        session.out << listing_line_text(listed, session.symbols, static_cast<uint8_t>(machine.dp)) << '\n';
        address = static_cast<uint16_t>(address + listed.length);
    }
}

void screen_command(BatchSession& session, const ScriptArguments& arguments) {
    arguments.at_most(0);
    for (int row = 0; row < DISPLAY_LINES; ++row) session.out << screen_row(row) << '\n';
}
