/*
 * Holds two machine files as string literals in the same TOML as a file on disk; find_machine
 * hands them to parse_machine_text, so an edit here must pass the same checks.
 */
#include "machines/machine_description.h"

const char* const specified_machine_text = R"(# The specified machine: 64 KB of RAM with the display and keyboard page
# at $FF00 and the vector shadow at $FFF0-$FFFF.
name = "specified"
clock_hz = 1000000
vector_shadow = true

[[ram]]
first = 0x0000
last = 0xFFFF

[io_page]
base = 0xFF00
)";

const char* const sbc_machine_text = R"(# A hobbyist single-board computer: 32 KB of RAM, a 6850 ACIA at $A000
# mirrored through $BFFF, 16 KB of ROM with the vectors at its top.
name = "sbc"
clock_hz = 1843200

[[ram]]
first = 0x0000
last = 0x7FFF

[[rom]]
first = 0xC000
last = 0xFFFF

[acia]
address = 0xA000
size = 0x2000
line = "irq"
)";
