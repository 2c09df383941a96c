#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "session/symbol_table.h"

// Reads one definition a line:
//   label EQU value, label = value, label SET value (a colon may end the
//   label; EQU and SET in any case; the value a number as assembler sources
//   write it, bare digits decimal),
//   ADDR label (ADDR hexadecimal, with or without $ or 0x),
//   Symbol: label (FILE) = ADDR, a linker map's line (ADDR hexadecimal).
// Text from a ; on, blank lines and lines that start with * or ; are
// comments. Every other line is skipped; returns their numbers.
std::vector<int> read_symbols(std::istream& in, SymbolTable& table);

// Reads the named file so, with one warning on warnings for each line
// skipped ("morva: NAME:LINE: not a symbol definition, skipped"); the text
// of what is wrong ("NAME: cannot open", "NAME: not a regular file", "NAME:
// cannot read" for a directory or a read error), or nothing when the file
// was read.
std::optional<std::string> read_symbol_file(const std::string& name, SymbolTable& table, std::ostream& warnings);
