#include <fstream>
#include <optional>

#include "batch/batch_commands.h"
#include "batch/batch_text.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "platform/display_buffer.h"

namespace {

// An expected stop is recorded for expect stop but, in quiet mode, not printed.
void report_stop(BatchSession& session, const BatchStop& stop, bool expected) {
    session.last_stop = stop_line(stop, session.symbols);
    if (!(session.quiet && expected)) session.out << *session.last_stop << '\n';
}

// Lists the instruction at pc, as Step does before executing it, and returns
// its length.
int list_instruction(BatchSession& session, std::ostream& out) {
    const ListingLine line = disassemble_instruction(machine.memory, machine.pc);
    out << listing_line_text(line, session.symbols, static_cast<uint8_t>(machine.dp)) << '\n';
    return line.length;
}

bool is_call(uint16_t address) {
    switch (machine.memory[address]) {
    case 0x17:  // lbsr
    case 0x8D:  // bsr
    case 0x9D:  // jsr direct
    case 0xAD:  // jsr indexed
    case 0xBD:  // jsr extended
        return true;
    default: return false;
    }
}

// Runs the call at pc until it comes back to the instruction after it with
// the stack where it was before the call, or above it for a routine that took
// its arguments off the stack, so that a recursive call returning there from
// deeper down runs on. The return is found by a breakpoint of our
// own, which runs at the full batch speed; a stop of the script's own comes
// back instead.
std::optional<BatchStop> run_call(BatchMachine& m, uint16_t next) {
    const uint16_t level = machine.s;
    // The call alone first, so that a watch on the stack sees its push and a
    // breakpoint on the routine's first instruction stops it.
    BatchStop stop = batch_run(m, 1);
    if (stop.kind != BatchStop::limit) return stop;
    const bool script_breakpoint = m.breakpoints.contains(next);
    if (!script_breakpoint) m.breakpoints.add(next);
    std::optional<BatchStop> other;
    for (;;) {
        stop = batch_run(m, 0);
        if (stop.kind == BatchStop::breakpoint && stop.pc == next) {
            if (machine.s >= level) break;
            if (!script_breakpoint) continue;
        }
        other = stop;
        break;
    }
    if (!script_breakpoint) m.breakpoints.remove(next);
    return other;
}

// N, hexadecimal, 1 when absent.
uint64_t count_argument(const ScriptArguments& arguments, std::size_t k) {
    uint64_t count = arguments.has(k) ? arguments.count_of(k, "N") : 1;
    arguments.at_most(k + 1);
    return count;
}

void step_listed(BatchSession& session, std::ostream& out, uint64_t count, bool with_registers) {
    for (uint64_t k = 0; k < count; ++k) {
        list_instruction(session, out);
        batch_step(session.machine);
        if (with_registers) out << registers_line() << '\n';
    }
    out << registers_line() << '\n';
}

}  // namespace

void run_command(BatchSession& session, const ScriptArguments& arguments) {
    uint64_t max = arguments.has(0) ? arguments.decimal(0, "MAX") : 0;
    arguments.at_most(1);
    if (arguments.has(0) && max == 0) arguments.fail("MAX must be at least 1");
    begin_output_record();
    const BatchStop stop = batch_run(session.machine, max);
    report_stop(session, stop, stop.kind == BatchStop::breakpoint);
}

void step_command(BatchSession& session, const ScriptArguments& arguments) {
    const uint64_t count = count_argument(arguments, 0);
    begin_output_record();
    step_listed(session, session.out, count, false);
}

void over_command(BatchSession& session, const ScriptArguments& arguments) {
    uint64_t count = count_argument(arguments, 0);
    begin_output_record();
    for (uint64_t k = 0; k < count; ++k) {
        const int length = list_instruction(session, session.out);
        if (!is_call(machine.pc)) {
            batch_step(session.machine);
            continue;
        }
        uint16_t next = static_cast<uint16_t>(machine.pc + length);
        if (auto stop = run_call(session.machine, next)) {
            report_stop(session, *stop, false);
            break;
        }
    }
    session.out << registers_line() << '\n';
}

// "trace FILE [N] [regs]", regs adding the registers line after each
// listing line. Written through a large buffer: a long trace costs little
// more than the listing itself.
void trace_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "FILE");
    const std::size_t words = arguments.count();
    const bool with_registers = words > 1 && arguments.word(words - 1, "regs") == "regs";
    const uint64_t count = words - with_registers > 1 ? arguments.count_of(1, "N") : 1;
    arguments.at_most(with_registers ? 3 : 2);
    static char buffer[1 << 16];
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer, sizeof buffer);
    out.open(name, std::ios::binary | std::ios::trunc);
    if (!out) arguments.fail(name + ": cannot create");
    begin_output_record();
    step_listed(session, out, count, with_registers);
    out.close();
    if (!out) arguments.fail(name + ": cannot write");
}
