#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "app/batch_mode.h"
#include "app/command_line.h"
#include "app/lifecycle.h"
#include "app/main_menu_bar.h"
#include "app/os_shell.h"
#include "app/title_screen.h"
#include "app/version.h"
#include "asm/source_program.h"
#include "batch/loaded_code.h"
#include "batch/symbol_list.h"
#include "ui/screen.h"
#include "cpu/instruction_set.h"
#include "cpu/interrupts.h"
#include "cpu/io_page.h"
#include "cpu/machine_state.h"
#include "exec/breakpoint_menu.h"
#include "exec/run_menu.h"
#include "exec/status_window.h"
#include "files/file_menu.h"
#include "formats/named_files.h"
#include "machines/machine_setup.h"
#include "monitor/monitor_menu.h"
#include "platform/terminal/display_area.h"
#include "session/symbol_table.h"

namespace {

// A bad argument ends the program before the terminal is touched.
constexpr int BAD_ARGUMENT_STATUS = 2;

[[noreturn]] void refuse_argument(const std::string& name, const std::string& what) {
    std::fprintf(stderr, "%s: %s: %s\n", PROGRAM_NAME, name.c_str(), what.c_str());
    std::exit(BAD_ARGUMENT_STATUS);
}

// Every message is printed, as a compiler prints them; a source with errors
// ends the program as a bad argument does.
void load_source_argument(const ProgramArgument& program, LoadedCode& loaded, bool listing) {
    if (auto failure = open_failure_of(program.name)) refuse_argument(program.name, *failure);
    SourceLoad load = load_source(program.name, program.address, listing);
    for (const AssemblyMessage& warning : load.assembly.warnings)
        std::fprintf(stderr, "%s\n", message_text(warning, false).c_str());
    for (const AssemblyMessage& error : load.assembly.errors)
        std::fprintf(stderr, "%s\n", message_text(error, true).c_str());
    if (!load.assembly.errors.empty()) std::exit(BAD_ARGUMENT_STATUS);
    add_symbols(load.assembly, monitor_symbols);
    loaded.add_source(load.assembly);
}

// A machine file's errors name the file, the line and the key themselves.
void install_machine_argument(const std::string& name) {
    try {
        if (auto failure = install_machine(find_machine(name))) refuse_argument(name, *failure);
    } catch (const MachineFileError& error) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM_NAME, error.what());
        std::exit(BAD_ARGUMENT_STATUS);
    }
}

// Everything the command line asks for that is done before the screen: the
// summaries, then the loads in order, the registers after them and the
// symbol list last. The display area does not exist yet, so bytes that land
// on the display registers change memory as a load does but draw nothing.
// A script's coverage and profile name the code loaded here.
void apply_command_line(const CommandLine& line, LoadedCode& loaded) {
    if (line.error) refuse_argument(line.error->name, line.error->what);
    if (line.help) {
        std::fputs(usage_text().c_str(), stdout);
        std::exit(0);
    }
    if (line.version) {
        std::printf("%s %s\n", PROGRAM_NAME, PROGRAM_VERSION);
        std::exit(0);
    }
    if (line.datasheet) instruction_set = InstructionSet::datasheet;
    source_pragmas = line.pragmas;
    if (line.machine) install_machine_argument(*line.machine);
    for (const ProgramArgument& program : line.programs) {
        std::vector<StoredRange> stored;
        if (is_source_name(program.name))
            load_source_argument(program, loaded, line.batch_file.has_value());
        else if (auto failure = load_named_program(program.name, program.address, &stored))
            refuse_argument(program.name, *failure);
        else
            loaded.add_image(program.name, std::move(stored));
    }
    // A board starts from its reset vector once its images are in.
    if (active_board()) reset_processor();
    if (line.state_file)
        if (auto failure = restore_named_state(*line.state_file)) refuse_argument(*line.state_file, *failure);
    if (line.symbols_file)
        if (auto error = read_symbol_file(*line.symbols_file, monitor_symbols, std::cerr)) {
            std::fprintf(stderr, "%s: %s\n", PROGRAM_NAME, error->c_str());
            std::exit(BAD_ARGUMENT_STATUS);
        }
}

}  // namespace

int main(int argc, char* argv[]) {
    machine.memory = new (std::nothrow) uint8_t[MEMORY_SIZE]();
    if (!machine.memory) {
        std::fputs("-- Out of memory.\n", stderr);
        return 0;
    }
    // Batch mode installs the display buffer in its place.
    install_display(terminal_display());
    CommandLine line = parse_command_line(argc, argv);
    LoadedCode loaded;
    apply_command_line(line, loaded);
    if (line.batch_file) return run_batch_mode(line, monitor_symbols, loaded);
    start_screen();
    if (!line.quick) title_screen();
    show_status();
    for (;;) {
        switch (main_menu_bar()) {
        case MainMenuEntry::file: file_menu(); break;
        case MainMenuEntry::run: run_menu(); break;
        case MainMenuEntry::monitor: monitor_menu(); break;
        case MainMenuEntry::breakpoint: breakpoint_menu(); break;
        case MainMenuEntry::dos: os_shell(); break;
        case MainMenuEntry::quit: quit_program();
        }
        repaint_work_area();
    }
}
