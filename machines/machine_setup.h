#pragma once
#include <optional>
#include <string>

#include "machines/machine_description.h"
#include "session/board.h"

// The machine the session runs on. Installing one maps its devices over the
// memory image, chooses the instruction set (the data sheet's on every
// machine but the specified one), wires CWAI to the interrupt lines and
// loads the machine file's images; the specified machine is today's map,
// with no board. The ACIA transmits to whatever display the front end has
// installed (cpu/io_page.h), looked up at each byte.
//
// What is wrong with a load, in the loader's words, or nothing.
std::optional<std::string> install_machine(const MachineDescription& description);

// The installed machine's board, or null on the specified machine.
Board* active_board();
// The installed machine's name ("specified" until another is installed).
const std::string& machine_name();
