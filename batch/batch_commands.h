#pragma once
#include <string_view>

#include "batch/batch_session.h"
#include "batch/script_arguments.h"

// A script command: carries out one line or throws ScriptError.
using BatchCommand = void (*)(BatchSession& session, const ScriptArguments& arguments);

// Nullptr for a word that names no command.
BatchCommand find_batch_command(std::string_view name);

// Files (file_commands.cpp).
void load_command(BatchSession& session, const ScriptArguments& arguments);
void save_command(BatchSession& session, const ScriptArguments& arguments);
void state_command(BatchSession& session, const ScriptArguments& arguments);
void symbols_command(BatchSession& session, const ScriptArguments& arguments);
// Assembling into memory (asm_command.cpp).
void asm_command(BatchSession& session, const ScriptArguments& arguments);
// The machine (machine_commands.cpp).
void set_command(BatchSession& session, const ScriptArguments& arguments);
void poke_command(BatchSession& session, const ScriptArguments& arguments);
void pokew_command(BatchSession& session, const ScriptArguments& arguments);
void fill_command(BatchSession& session, const ScriptArguments& arguments);
void cycles_command(BatchSession& session, const ScriptArguments& arguments);
void keys_command(BatchSession& session, const ScriptArguments& arguments);
// Stops (stop_commands.cpp).
void break_command(BatchSession& session, const ScriptArguments& arguments);
void unbreak_command(BatchSession& session, const ScriptArguments& arguments);
void watch_command(BatchSession& session, const ScriptArguments& arguments);
void unwatch_command(BatchSession& session, const ScriptArguments& arguments);
// Running (run_commands.cpp).
void run_command(BatchSession& session, const ScriptArguments& arguments);
void call_command(BatchSession& session, const ScriptArguments& arguments);
void limit_command(BatchSession& session, const ScriptArguments& arguments);
void step_command(BatchSession& session, const ScriptArguments& arguments);
void over_command(BatchSession& session, const ScriptArguments& arguments);
void trace_command(BatchSession& session, const ScriptArguments& arguments);
// Looking (look_commands.cpp).
void regs_command(BatchSession& session, const ScriptArguments& arguments);
void dump_command(BatchSession& session, const ScriptArguments& arguments);
void disasm_command(BatchSession& session, const ScriptArguments& arguments);
void screen_command(BatchSession& session, const ScriptArguments& arguments);
// What is printed (output_commands.cpp).
void output_command(BatchSession& session, const ScriptArguments& arguments);
void quiet_command(BatchSession& session, const ScriptArguments& arguments);
void verbose_command(BatchSession& session, const ScriptArguments& arguments);
// Checking (expect_commands.cpp).
void expect_command(BatchSession& session, const ScriptArguments& arguments);
// The script itself (script_commands.cpp).
void test_command(BatchSession& session, const ScriptArguments& arguments);
void echo_command(BatchSession& session, const ScriptArguments& arguments);
void include_command(BatchSession& session, const ScriptArguments& arguments);
// Coverage and profiles (counting_commands.cpp).
void coverage_command(BatchSession& session, const ScriptArguments& arguments);
void profile_command(BatchSession& session, const ScriptArguments& arguments);
// The machine, its reset and interrupt lines (board_commands.cpp); the
// stops on them, which break and unbreak hand on: true when the word named
// one.
void machine_command(BatchSession& session, const ScriptArguments& arguments);
void reset_command(BatchSession& session, const ScriptArguments& arguments);
void line_command(BatchSession& session, const ScriptArguments& arguments);
bool board_break_command(const ScriptArguments& arguments, bool set);
// The instruction set (cpu_command.cpp), and the commands after which it is
// fixed.
void cpu_command(BatchSession& session, const ScriptArguments& arguments);
bool runs_the_machine(std::string_view command);
