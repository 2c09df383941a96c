/*
 * Builds the machine that a description asks for and keeps it as the session's current one.
 * Installing resets the interrupt state, maps either the specified devices or a freshly built
 * board, and only then loads the images. The board holds the ROM, ACIA and timer objects that are
 * handed to the memory map, so it has to stay alive while they are mapped.
 */
#include "machines/machine_setup.h"

#include <memory>

#include "asm/source_program.h"
#include "cpu/instruction_set.h"
#include "cpu/interrupts.h"
#include "cpu/io_page.h"
#include "cpu/memory_map.h"
#include "cpu/vector_shadow.h"
#include "formats/named_files.h"

namespace {

// The front end's display, found when a byte goes out, so that the order in
// which a front end installs its display and the machine does not matter.
class InstalledDisplay final : public Display {
public:
    void goto_position(int column, int row) override { installed_display().goto_position(column, row); }
    void write(uint8_t ch) override { installed_display().write(ch); }
    void delete_top_line() override { installed_display().delete_top_line(); }
    void clear() override { installed_display().clear(); }
};

InstalledDisplay acia_display;
std::unique_ptr<Board> board;
std::string name = "specified";

void map_board(const MachineDescription& description, Board& b) {
    clear_memory_map();
    for (const AddressRange& range : description.rom) {
        b.roms.push_back(std::make_unique<Rom>());
        map_device(range.first, range.last, *b.roms.back());
    }
    if (description.acia) {
        const AciaPlace& place = *description.acia;
        b.acia = std::make_unique<Acia>(acia_display, LineOutput{place.line, SOURCE_ACIA});
        // Ranges name their last address, hence the minus one: a size of 2 at $E000 maps $E000 to
        // $E001.
        map_device(place.address, static_cast<uint16_t>(place.address + place.size - 1), *b.acia);
    }
    if (description.timer) {
        const TimerPlace& place = *description.timer;
        b.timer = std::make_unique<Timer>(LineOutput{place.line, SOURCE_TIMER}, place.period_cycles);
        map_device(place.address, place.address, *b.timer);
    }
    if (description.io_page) map_device(IO_PAGE_FIRST, IO_PAGE_LAST, io_page_device());
    if (description.vector_shadow) map_device(VECTOR_SHADOW_FIRST, VECTOR_SHADOW_LAST, vector_shadow_device());
}

// Opening is tested before assembling, so a source file that cannot be opened is reported as that.
// Of several assembly errors only the first is returned.
std::optional<std::string> load(const ImageLoad& image) {
    if (!is_source_name(image.file)) return load_named_program(image.file, image.address);
    if (auto failure = open_failure_of(image.file)) return failure;
    const SourceLoad source = load_source(image.file, image.address);
    if (!source.assembly.errors.empty()) return first_error_text(source.assembly);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> install_machine(const MachineDescription& description) {
    interrupt_lines = {};
    interrupt_state = {};
    name = description.name;
    if (description.is_specified()) {
        board.reset();
        map_specified_devices();
    } else {
        auto built = std::make_unique<Board>();
        map_board(description, *built);
        // The former board goes only now, after map_board has cleared the map and entered the new
        // devices.
        board = std::move(built);
        instruction_set = InstructionSet::datasheet;
        interrupt_state.wired = true;
    }
    // Images load in the description's order. The first failure ends the loop, but the new map,
    // name and earlier images stay in place.
    for (const ImageLoad& image : description.loads)
        if (auto failure = load(image)) return image.file + ": " + *failure;
    return std::nullopt;
}

Board* active_board() { return board.get(); }

const std::string& machine_name() { return name; }
