#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "session/symbol_table.h"
#include "disasm/listing_line.h"

// The texts that batch commands print, one line each, without the line end.

// "$1234".
std::string hex_text(uint16_t address);

// "A=00 B=00 DP=00 CC=00 X=0000 Y=0000 U=0000 S=0000 PC=0000 CYCLES=0".
std::string registers_line();

// "stop: breakpoint $1019", with " (label)" after each address that has a symbol.
std::string stop_line(const BatchStop& stop, const SymbolTable& symbols);

// The line as the Step listing shows it, with a symbol in place of an operand
// address that has one (a direct operand's address taken in page dp), as
// UTF-8 through code page 437.
std::string listing_line_text(const ListingLine& line, const SymbolTable& symbols, uint8_t dp);

// Bytes of the simulated machine as the screen shows them, as UTF-8.
void append_cp437_utf8(std::string& text, uint8_t byte);

// What the program wrote to the display as text: bell, backspace, line feed
// and carriage return as themselves, every other byte as the screen shows it.
std::string output_text(std::span<const uint8_t> bytes);
