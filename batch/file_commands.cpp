#include <optional>

#include "asm/source_program.h"
#include "batch/batch_commands.h"
#include "batch/batch_text.h"
#include "cpu/machine_state.h"
#include "formats/machine_state_file.h"
#include "formats/named_files.h"
#include "formats/output_file.h"
#include "formats/program_file.h"

namespace {

void open_output(OutputFile& file, const ScriptArguments& arguments, const std::string& name) {
    if (!file.open(name.c_str())) arguments.fail(name + ": cannot create");
}

// Every message goes to standard error as a compiler prints it; with errors
// the line fails and nothing is stored.
void load_source_command(BatchSession& session, const ScriptArguments& arguments, const std::string& name,
                         std::optional<uint16_t> origin) {
    if (auto failure = open_failure_of(name)) arguments.fail(name + ": " + *failure);
    SourceLoad load = load_source(name, origin, true);
    session.out.flush();
    for (const AssemblyMessage& warning : load.assembly.warnings)
        *session.errors << message_text(warning, false) << '\n';
    for (const AssemblyMessage& error : load.assembly.errors) *session.errors << message_text(error, true) << '\n';
    if (!load.assembly.errors.empty())
        arguments.fail(name + ": " + first_error_text(load.assembly) + ", nothing loaded");
    add_symbols(load.assembly, session.symbols);
    session.counting.loaded.add_source(load.assembly);
}

}  // namespace

void load_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "FILE");
    std::optional<uint16_t> address;
    if (arguments.has(1)) address = arguments.address(1, "ADDRESS");
    arguments.at_most(2);
    if (is_source_name(name)) return load_source_command(session, arguments, name, address);
    std::vector<StoredRange> stored;
    if (auto error = load_named_program(name, address, &stored)) arguments.fail(name + ": " + *error);
    session.counting.loaded.add_image(name, std::move(stored));
}

void save_command(BatchSession&, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "FILE");
    uint16_t start = arguments.address(1, "START");
    uint16_t end = arguments.address(2, "END");
    arguments.at_most(3);
    // The range wraps past $FFFF, as the File menu's Save reads it, and an
    // END just below START selects no bytes: refused before the file is
    // opened, so that it is left as it was.
    if (static_cast<uint16_t>(end + 1) == start)
        arguments.fail("END " + hex_text(end) + " is just below START " + hex_text(start) + ", which selects no bytes");
    OutputFile file;
    open_output(file, arguments, name);
    if (!write_program_file(file, name.c_str(), start, end)) arguments.fail(name + ": cannot write");
}

// "state load FILE" and "state save FILE": the registers only, as the File
// menu's machine-state commands read and write them.
void state_command(BatchSession&, const ScriptArguments& arguments) {
    const std::string& direction = arguments.word(0, "load or save");
    const std::string& name = arguments.word(1, "FILE");
    arguments.at_most(2);
    if (direction == "load") {
        if (auto error = restore_named_state(name)) arguments.fail(name + ": " + *error);
    } else if (direction == "save") {
        // Opened only after the direction is known to be save, so a mistyped direction creates no
        // file.
        OutputFile file;
        open_output(file, arguments, name);
        std::vector<uint8_t> bytes = encode_machine_state(machine);
        if (!file.write_and_close(bytes.data(), bytes.size())) arguments.fail(name + ": cannot write");
    } else {
        arguments.fail("\"" + direction + "\" is neither load nor save");
    }
}

void symbols_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "FILE");
    arguments.at_most(1);
    // What the script printed so far comes before the warnings, when both go to one place.
    session.out.flush();
    // session.errors is null until run_batch_script sets it, so this command must run from there.
    // The error text is passed on as it is, without the file name that load and state put before
    // theirs.
    if (auto error = read_symbol_file(name, session.symbols, *session.errors)) arguments.fail(*error);
}
