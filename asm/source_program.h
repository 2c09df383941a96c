#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assembly.h"
#include "session/symbol_table.h"

// Whether a file of this name (path or not) is loaded as a source to
// assemble: it ends in .asm, .s, .a09, .s09 or .6809, in any case.
bool is_source_name(std::string_view name);

struct SourceLoad {
    Assembly assembly;
    unsigned bytes = 0;  // data bytes stored; none when the source has errors
};

// The pragma lists every loaded source starts with (morva's --pragma).
extern std::vector<std::string> source_pragmas;

// Assembles the source with the location counter at origin before its first
// line ($0000 when absent), refusing ASR where the machine runs this
// system's own instruction set. Without errors, stores every byte at its address
// through mem_write, in source order, and sets PC to END's start address when
// the source gives one; with errors, changes nothing. With listing, the
// assembly keeps its listing lines, which say where each line's bytes went.
SourceLoad load_source(const std::string& path, std::optional<uint16_t> origin, bool listing = false);

// The assembly's symbols joined to the table, each as its low 16 bits like
// the symbol lists morva-asm writes.
void add_symbols(const Assembly& assembly, SymbolTable& table);

// The "Error in line N" that a dialog shows: the first error's line.
std::string first_error_text(const Assembly& assembly);
