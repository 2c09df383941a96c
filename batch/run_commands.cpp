#include <optional>

#include "batch/batch_commands.h"
#include "batch/batch_text.h"
#include "batch/output_file_stream.h"
#include "cpu/machine_state.h"
#include "cpu/stack.h"
#include "disasm/listing_line.h"
#include "platform/display_buffer.h"

namespace {

// How many instructions a run may take, and whether that is the default
// limit, which its stop names so that a script knows how to lift it.
struct RunBound {
    uint64_t max;
    bool default_limit;
};

RunBound script_limit(const BatchSession& session) { return {session.limit, session.limit_is_default}; }

// An expected stop is recorded for expect stop but, in quiet mode, not printed.
void report_stop(BatchSession& session, const BatchStop& stop, bool expected, const RunBound& bound) {
    session.last_stop = stop_line(stop, session.symbols);
    if (stop.kind == BatchStop::limit && bound.default_limit)
        *session.last_stop += " (the default limit; limit 0 lifts it)";
    if (!(session.quiet && expected)) session.out << *session.last_stop << '\n';
}

// The stops a script sets up for a run to end on: its breakpoints, its break
// on input and a call's return.
bool expected_stop(const BatchStop& stop) {
    return stop.kind == BatchStop::breakpoint || stop.kind == BatchStop::input || stop.kind == BatchStop::returned;
}

// Lists the instruction at pc, as Step does before executing it, and returns
// its length.
int list_instruction(BatchSession& session, std::ostream& out) {
    const ListingLine line = disassemble_instruction(machine.memory, machine.pc);
    out << listing_line_text(line, session.symbols, static_cast<uint8_t>(machine.dp)) << '\n';
    return line.length;
}

// Where over ends the instruction at pc, when it is a call: a JSR, BSR or
// LBSR returns to the next instruction; a software interrupt's service may
// return past inline arguments, so its RTI ends it wherever it lands.
std::optional<CallReturn> call_return_of(uint16_t next) {
    const CallReturn to_next{.address = next, .level = machine.s};
    const CallReturn anywhere{.level = machine.s, .anywhere = true};
    switch (machine.memory[machine.pc]) {
    case 0x17:  // lbsr
    case 0x8D:  // bsr
    case 0x9D:  // jsr direct
    case 0xAD:  // jsr indexed
    case 0xBD:  // jsr extended
        return to_next;
    case 0x3F: return anywhere;  // swi
    case 0x10:                   // swi2
    case 0x11:                   // swi3
        if (machine.memory[static_cast<uint16_t>(machine.pc + 1)] == 0x3F) return anywhere;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// MAX, decimal and at least 1; the script's limit when absent.
RunBound max_argument(const BatchSession& session, const ScriptArguments& arguments, std::size_t k) {
    if (!arguments.has(k)) return script_limit(session);
    const uint64_t max = arguments.decimal(k, "MAX");
    arguments.at_most(k + 1);
    if (max == 0) arguments.fail("MAX must be at least 1");
    return {max, false};
}

// N, decimal, 1 when absent.
uint64_t count_argument(const ScriptArguments& arguments, std::size_t k) {
    uint64_t count = arguments.has(k) ? arguments.decimal(k, "N") : 1;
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
    const RunBound bound = max_argument(session, arguments, 0);
    begin_output_record();
    const BatchStop stop = batch_run(session.machine, bound.max);
    report_stop(session, stop, expected_stop(stop), bound);
}

// The return address pushed is pc itself, so a routine that returns leaves pc
// and S as they were before the call.
void call_command(BatchSession& session, const ScriptArguments& arguments) {
    const uint16_t routine = arguments.address(0, "ADDRESS");
    const RunBound bound = max_argument(session, arguments, 1);
    const CallReturn call{.address = machine.pc, .level = machine.s};
    push_word_s(machine.pc);
    machine.pc = routine;
    session.counting.note_call(routine, static_cast<uint32_t>(session.line_number));
    begin_output_record();
    BatchStop stop = batch_run_to_return(session.machine, bound.max, call);
    stop.routine = routine;
    report_stop(session, stop, expected_stop(stop), bound);
}

// 0 lifts the limit.
void limit_command(BatchSession& session, const ScriptArguments& arguments) {
    const uint64_t limit = arguments.decimal(0, "N");
    arguments.at_most(1);
    session.limit = limit;
    session.limit_is_default = false;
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
        const std::optional<CallReturn> call = call_return_of(static_cast<uint16_t>(machine.pc + length));
        if (!call) {
            batch_step(session.machine);
            continue;
        }
        // The limit bounds each call on its own; a return ends it quietly.
        const RunBound bound = script_limit(session);
        const BatchStop stop = batch_run_to_return(session.machine, bound.max, *call);
        if (stop.kind != BatchStop::returned) {
            report_stop(session, stop, false, bound);
            break;
        }
    }
    session.out << registers_line() << '\n';
}

// "trace FILE [N] [regs]", regs adding the registers line after each
// listing line.
void trace_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "FILE");
    const std::size_t words = arguments.count();
    const bool with_registers = words > 1 && arguments.word(words - 1, "regs") == "regs";
    const uint64_t count = words - with_registers > 1 ? arguments.decimal(1, "N") : 1;
    arguments.at_most(with_registers ? 3 : 2);
    OutputFileStream out;
    if (!out.open(name.c_str())) arguments.fail(name + ": cannot create");
    begin_output_record();
    step_listed(session, out, count, with_registers);
    if (!out.close()) arguments.fail(name + ": cannot write");
}
