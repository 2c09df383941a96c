#include <string>

#include "batch/batch_commands.h"
#include "batch/batch_run.h"
#include "cpu/interrupts.h"
#include "machines/machine_setup.h"

// The board commands: the machine, the chip's reset, the interrupt lines
// and the stops on them.

namespace {

constexpr const char* LINE_NAMES[] = {"irq", "firq", "nmi"};

std::optional<Line> line_named(const std::string& word) {
    for (int k = 0; k < 3; ++k)
        if (word == LINE_NAMES[k]) return static_cast<Line>(k);
    return std::nullopt;
}

}  // namespace

// "machine NAME|FILE": the machine, its images loaded and, on a board, the
// chip reset. Only before the first run, as the instruction set goes with it.
// Keys given to the keyboard before it and not yet read go to the board's
// ACIA, where later keys go.
void machine_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "NAME or FILE");
    arguments.at_most(1);
    if (session.machine_ran) arguments.fail("must come before the first run, step, over, trace or call");
    try {
        if (auto failure = install_machine(find_machine(name))) arguments.fail(*failure);
    } catch (const MachineFileError& error) {
        arguments.fail(error.what());
    }
    if (Board* board = active_board()) {
        reset_processor();
        if (board->acia) queue_keys(session.machine, session.machine.keys.take_all());
    }
}

void reset_command(BatchSession&, const ScriptArguments& arguments) {
    arguments.at_most(0);
    reset_processor();
}

// "irq" and "firq" raise the line for the next instruction boundary, "irq
// on" holds it until "irq off"; "nmi" makes the edge, which waits to be taken.
void line_command(BatchSession&, const ScriptArguments& arguments) {
    const Line line = *line_named(arguments.command());
    if (!active_board()) arguments.fail("the specified machine has no interrupt lines");
    if (line == Line::nmi) {
        arguments.at_most(0);
        interrupt_lines.nmi = true;
        return;
    }
    uint8_t& level = line == Line::irq ? interrupt_lines.irq : interrupt_lines.firq;
    if (!arguments.has(0)) {
        level |= SOURCE_PULSE;
        return;
    }
    const std::string& state = arguments.word(0, "on or off");
    arguments.at_most(1);
    if (state == "on")
        level |= SOURCE_HELD;
    else if (state == "off")
        level &= ~SOURCE_HELD;
    else
        arguments.fail("\"" + state + "\" is neither on nor off");
}

bool board_break_command(const ScriptArguments& arguments, bool set) {
    const std::string& word = arguments.word(0, "ADDRESS");
    const std::optional<Line> line = line_named(word);
    if (!line && word != "romwrite") return false;
    arguments.at_most(1);
    Board* board = active_board();
    if (!board) arguments.fail("the specified machine has no interrupt lines or ROM");
    bool& stop = line ? board->stop_on_line[static_cast<int>(*line)] : board->stop_on_rom_write;
    if (!set && !stop) arguments.fail("no break on " + word);
    stop = set;
    return true;
}
