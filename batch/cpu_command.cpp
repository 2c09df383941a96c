#include <string_view>

#include "batch/batch_commands.h"
#include "cpu/instruction_set.h"
#include "machines/machine_setup.h"

// "cpu datasheet" and "cpu specified": the session's instruction set. Once
// the machine has run, its state is the work of one set, so the choice comes
// before that.
void cpu_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "datasheet or specified");
    arguments.at_most(1);
    if (session.machine_ran) arguments.fail("must come before the first run, step, over, trace or call");
    if (name == "datasheet")
        instruction_set = InstructionSet::datasheet;
    else if (name == "specified" && active_board())
        arguments.fail("a board runs the data sheet's instruction set");
    else if (name == "specified")
        instruction_set = InstructionSet::specified;
    else
        arguments.fail("\"" + name + "\" is neither datasheet nor specified");
}

bool runs_the_machine(std::string_view command) {
    for (std::string_view name : {"run", "step", "over", "trace", "call"})
        if (command == name) return true;
    return false;
}
