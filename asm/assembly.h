#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What assembling a source gives: the bytes at their addresses, the start
// address, the symbols and the messages.

struct AssemblyMessage {
    std::string file;
    unsigned line = 0;    // 1-based
    unsigned column = 0;  // 1-based
    std::string text;
    // For a line of a macro expansion: the calls that led to it, innermost
    // first ("in the expansion of m at a.asm:12").
    std::string expansion = {};
};

// Bytes for address, address + 1, ... stored by consecutive source lines.
struct ByteRun {
    uint16_t address;
    std::vector<uint8_t> bytes;
};

// One source line as the listing shows it.
struct ListedLine {
    std::optional<uint16_t> address;  // none for lines that neither store nor reserve
    std::vector<uint8_t> bytes;
    std::string cycles;  // the disassembler's cycle text for an instruction
    std::string file;
    unsigned line = 0;
    std::string text;
};

struct AssemblyOptions {
    std::vector<std::string> include_folders;
    // Constants defined before the first line.
    std::vector<std::pair<std::string, int32_t>> symbols;
    // The location counter before the first line; $0000 when absent.
    std::optional<uint16_t> origin;
    // Refuse the instructions that only the data sheet's set has (ASR), for
    // a machine that runs this system's own set.
    bool specified_set_only = false;
    // Pragma lists as PRAGMA takes them, set before the first line.
    std::vector<std::string> pragmas;
    bool listing = false;
};

struct Assembly {
    std::vector<ByteRun> runs;  // in the order of the source
    std::optional<uint16_t> start;
    std::map<std::string, int32_t> symbols;  // every symbol but the local ones
    std::vector<AssemblyMessage> errors;
    std::vector<AssemblyMessage> warnings;
    std::vector<ListedLine> listing;  // when asked for
    std::vector<std::string> included;  // the paths of the files that INCLUDE and INCLUDEBIN read
};

// At most this many errors are reported; assembly stops at the last.
constexpr std::size_t MAX_ERRORS = 100;

// Assembles the text as the contents of a file of the given name: includes
// are found relative to the name's folder first. A line's first column holds
// its label, so a lone instruction is written with a blank before it.
Assembly assemble_text(const std::string& name, std::string_view text, const AssemblyOptions& options);

// Reads and assembles the file; an unreadable file gives one error at line 0.
Assembly assemble_file(const std::string& path, const AssemblyOptions& options);

// "FILE:LINE:COLUMN: error: TEXT" or "... warning: TEXT", the expansion
// after it in parentheses.
std::string message_text(const AssemblyMessage& message, bool error);
