#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "harness/terminal_session.h"

// Monitor pull-down entries, in menu order.
enum class MonitorEntry {
    execute,
    disassemble,
    fill_memory,
    move_memory,
    dump_memory,
    cycles_counter,
    modify_register,
    modify_memory,
    show_interrupts,
};

// From the main menu bar: opens the Monitor pull-down and chooses the entry.
// False when the pull-down did not appear.
bool choose_monitor_entry(TerminalSession& session, MonitorEntry entry);

// Types the bytes into memory from address with Modify memory, one page
// editor session per 256 bytes, and returns to the main menu bar. False when
// a step did not show on the screen in time.
bool poke_memory(TerminalSession& session, uint16_t address, const std::vector<uint8_t>& bytes);

// Reads the 256 bytes from address off the Dump memory page and returns to
// the main menu bar. False when the page did not show in time.
bool read_memory(TerminalSession& session, uint16_t address, std::vector<uint8_t>& bytes);

// Opens Dump memory from the typed address text and waits for the whole
// first page.
bool open_dump(TerminalSession& session, const std::string& address);

// "%04X" / "%02X" of a value, for comparing with screen text.
std::string hex4(unsigned value);
std::string hex2(unsigned value);
