/*
 * Maps the first word of a script line to the function that carries it out, by a linear search
 * through one constant table. Names match exactly, case included, and an unknown one gives
 * nullptr, which the script runner turns into an error.
 */
#include "batch/batch_commands.h"

namespace {

struct CommandRow {
    const char* name;
    BatchCommand command;
};

// A command can be reached from a script only through a row here. Rows may share a function: irq,
// firq and nmi all lead to line_command, which tells them apart by the command word. The first
// match wins, so a second row with the same name would never be found.
const CommandRow command_table[] = {
    {"load", load_command},       {"save", save_command},       {"state", state_command},
    {"symbols", symbols_command}, {"set", set_command},         {"poke", poke_command},
    {"fill", fill_command},       {"cycles", cycles_command},   {"keys", keys_command},
    {"break", break_command},     {"unbreak", unbreak_command}, {"watch", watch_command},
    {"unwatch", unwatch_command}, {"run", run_command},         {"step", step_command},
    {"over", over_command},       {"trace", trace_command},     {"regs", regs_command},
    {"dump", dump_command},       {"disasm", disasm_command},   {"screen", screen_command},
    {"expect", expect_command},   {"pokew", pokew_command},     {"output", output_command},
    {"quiet", quiet_command},     {"verbose", verbose_command}, {"call", call_command},
    {"limit", limit_command},     {"cpu", cpu_command},         {"asm", asm_command},
    {"test", test_command},       {"echo", echo_command},       {"include", include_command},
    {"coverage", coverage_command}, {"profile", profile_command},
    {"machine", machine_command}, {"reset", reset_command},     {"irq", line_command},
    {"firq", line_command},       {"nmi", line_command},
};

}  // namespace

BatchCommand find_batch_command(std::string_view name) {
    for (const CommandRow& row : command_table)
        if (name == row.name) return row.command;
    return nullptr;
}
