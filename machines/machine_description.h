#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cpu/interrupt_lines.h"

// A machine as a machine file describes it: where its memory and devices lie
// in the 6809's address space, its E clock, and what to load at start.
// Nothing here builds the machine; this is the description alone.

struct AddressRange {
    uint16_t first;
    uint16_t last;  // inclusive
};

// A 6850 ACIA: its two registers mirrored through size bytes from address.
struct AciaPlace {
    uint16_t address;
    uint32_t size;
    Line line;
};

// A periodic timer's one register, its line and its period in E cycles.
struct TimerPlace {
    uint16_t address;
    Line line;
    uint32_t period_cycles;
};

// An image to load at start: a raw image at address ($0000 when none), a
// record file at its own addresses or moved to address, a source assembled
// there; the file named relative to the machine file.
struct ImageLoad {
    std::string file;
    std::optional<uint16_t> address;
};

struct MachineDescription {
    std::string name;
    uint32_t clock_hz = 0;
    std::vector<AddressRange> ram;
    std::vector<AddressRange> rom;
    std::optional<uint16_t> io_page;  // the display and keyboard page's base
    bool vector_shadow = false;       // the 16-byte store behind $FFF0-$FFFF
    std::optional<AciaPlace> acia;
    std::optional<TimerPlace> timer;
    std::vector<ImageLoad> loads;

    // Today's machine, which keeps this system's own instruction set; every
    // other machine runs the data sheet's.
    bool is_specified() const { return name == "specified"; }
};

// A machine file that cannot be used: "FILE:LINE: KEY: what is wrong".
struct MachineFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The description of a machine file's text; source names it in errors and
// is the folder its loads are relative to.
MachineDescription parse_machine_text(const std::string& text, const std::string& source);

// A built-in machine's name, or else a machine file's path.
MachineDescription find_machine(const std::string& name_or_file);

// The two built-in machine files, as README shows them.
extern const char* const specified_machine_text;
extern const char* const sbc_machine_text;
