/*
 * Turns stop records, registers, listing lines and program output into the strings a script
 * prints. Every address goes through hex_address, so a symbol name follows it wherever the table
 * has one. Listing lines are laid out first, while each character is still one code page 437 byte,
 * and only then converted to UTF-8, which keeps the column arithmetic valid. Nothing here changes
 * the machine; registers_line reads the global one at the moment of the call.
 */
#include "batch/batch_text.h"

#include <cstdio>

#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "disasm/listing_text.h"
#include "platform/cp437_table.h"
#include "session/symbolic_operand.h"

namespace {

// The width that the operand has before the cycle column.
constexpr std::size_t operand_width = 16;

std::string hex_address(uint16_t address, const SymbolTable& symbols) {
    std::string result = hex_text(address);
    if (const std::string* name = symbols.name_at(address)) result += " (" + *name + ")";
    return result;
}

// A label longer than the operand's room keeps its whole name, and the
// cycle text moves one blank after it: nothing ties a batch line to the
// screen's columns. Without a label the line is laid out as the screen's.
std::string batch_listing_text(const ListingLine& line, const std::string& operand, bool symbolic) {
    // An operand of exactly 16 characters still fits, so only a longer one that holds a symbol
    // leaves the column layout.
    if (!symbolic || operand.size() <= operand_width) return listing_text(line, operand);
    ListingLine without_cycles = line;
    // The copy's cycle text is emptied because the cycles now travel at the end of the operand;
    // left in, they would be given to the layout twice.
    without_cycles.cycles_text[0] = '\0';
    return listing_text(without_cycles, operand + " " + line.cycles_text);
}

// Handles code points up to U+FFFF, which covers code page 437. U+00E9 becomes C3 A9. U+2588
// becomes E2 96 88: the top four bits are 2, the middle six 16 hex, the low six 08. The shifts
// bind tighter than the | and & around them.
void append_utf8(std::string& text, char32_t ch) {
    if (ch < 0x80) {
        text += static_cast<char>(ch);
    } else if (ch < 0x800) {
        text += static_cast<char>(0xC0 | ch >> 6);
        text += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | ch >> 12);
        text += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}  // namespace

std::string hex_text(uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address);
    return text;
}

std::string registers_line() {
    char text[96];
    // The registers are hexadecimal, the cycle total decimal. With registers in their normal
    // widths the fixed part takes 65 characters and a 64-bit number at most 20, so 96 bytes hold
    // the line.
    std::snprintf(text, sizeof text, "A=%02X B=%02X DP=%02X CC=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X CYCLES=%ld",
                  machine.a, machine.b, machine.dp, machine.cc, machine.x, machine.y, machine.u, machine.s,
                  machine.pc, static_cast<long>(machine.total_cycles));
    return text;
}

std::string stop_line(const BatchStop& stop, const SymbolTable& symbols) {
    char text[64];
    switch (stop.kind) {
    case BatchStop::breakpoint: return "stop: breakpoint " + hex_address(stop.pc, symbols);
    case BatchStop::watch:
        return "stop: watch " + hex_address(stop.written, symbols) + " written at " + hex_address(stop.writer, symbols);
    case BatchStop::unrecognised:
        // A prefix alone names no instruction, so the byte after it is named too.
        if (stop.opcode == 0x10 || stop.opcode == 0x11)
            std::snprintf(text, sizeof text, "stop: unrecognised $%02X $%02X at ", stop.opcode, stop.after_prefix);
        else
            std::snprintf(text, sizeof text, "stop: unrecognised $%02X at ", stop.opcode);
        return text + hex_address(stop.pc, symbols);
    case BatchStop::sync: return "stop: sync at " + hex_address(stop.pc, symbols);
    case BatchStop::limit:
        std::snprintf(text, sizeof text, "stop: %llu instructions at ", static_cast<unsigned long long>(stop.executed));
        return text + hex_address(stop.pc, symbols);
    case BatchStop::returned: return "stop: returned from " + hex_address(stop.routine, symbols);
    case BatchStop::input: return "stop: waiting for a key at " + hex_address(stop.reader, symbols);
    case BatchStop::interrupt: {
        // Indexed by the value of Line, so the order must stay that of the enumeration, as in the
        // names the irq, firq and nmi commands are looked up by.
        static const char* const names[] = {"irq", "firq", "nmi"};
        return std::string("stop: ") + names[static_cast<int>(stop.line)] + " at " + hex_address(stop.reader, symbols);
    }
    case BatchStop::rom_write: return "stop: rom write " + hex_address(stop.written, symbols);
    case BatchStop::escape: break;
    }
    // Reached for escape, and for a kind outside the cases: the caller gets an empty text.
    return {};
}

std::string listing_line_text(const ListingLine& line, const SymbolTable& symbols, uint8_t dp) {
    const std::string operand = symbolic_operand(line.operand, symbols, dp);
    std::string text;
    // A changed operand is the sign that a symbol was put in, and only then may the cycle text
    // leave its column.
    for (char byte : batch_listing_text(line, operand, operand != line.operand))
        append_cp437_utf8(text, static_cast<uint8_t>(byte));
    return text;
}

void append_cp437_utf8(std::string& text, uint8_t byte) { append_utf8(text, cp437_to_unicode(byte)); }

std::string output_text(std::span<const uint8_t> bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        // A tab (9) is not among these, so it comes out as the character code page 437 shows for
        // it.
        if (byte == 7 || byte == 8 || byte == 10 || byte == 13)
            text += static_cast<char>(byte);
        else
            append_cp437_utf8(text, byte);
    }
    return text;
}
