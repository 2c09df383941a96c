// A program on the curses-free library alone: it assembles a line, runs it
// and lists it, with nothing installed, so the I/O page's output lands in the
// display buffer. Exit status 0 when everything came out as it should.
#include <cstdio>
#include <string>
#include <vector>

#include "asm/assembly.h"
#include "cpu/execute.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "disasm/listing_text.h"
#include "platform/display_buffer.h"

int main() {
    std::vector<uint8_t> image(MEMORY_SIZE);
    machine.memory = image.data();

    AssemblyOptions options;
    options.origin = 0x1000;
    const Assembly assembly = assemble_text("line.asm", " stb $ff00\n", options);
    if (!assembly.errors.empty() || assembly.runs.size() != 1) {
        std::fputs("the line did not assemble\n", stderr);
        return 1;
    }
    const ByteRun& run = assembly.runs.front();
    for (std::size_t k = 0; k < run.bytes.size(); ++k) machine.memory[run.address + k] = run.bytes[k];

    machine.b = 'A';
    machine.pc = run.address;
    const bool executed = execute_instruction() == 1;
    const std::string listed = listing_text(disassemble_instruction(machine.memory, run.address));
    std::printf("%s\n", listed.c_str());

    const bool ran = executed && machine.pc == 0x1003 && machine.instruction_cycles == 5;
    const bool drawn = display_buffer.cells[0][0] == 'A' && machine.memory[0xFF00] == 'A';
    const bool lists = listed.starts_with("1000:") && listed.find("F7 FF 00") != std::string::npos &&
                       listed.find("stb") != std::string::npos && listed.find("$ff00") != std::string::npos;
    if (!ran) std::fputs("the store did not run as STB extended\n", stderr);
    if (!drawn) std::fputs("the store did not reach the display buffer\n", stderr);
    if (!lists) std::fputs("the listing is not the line's\n", stderr);
    return ran && drawn && lists ? 0 : 1;
}
