/*
 * Prints a listing and its symbol table as fixed-width text. listing_text gives each line one row
 * with its source, adds rows of bytes alone when five are not enough, and ends with the output of
 * symbols_text.
 */
#include "asm/listing.h"

#include <cstdio>

namespace {

constexpr std::size_t BYTES_PER_ROW = 5;

std::string listing_row(const ListedLine& line, std::size_t first, bool with_source) {
    char head[64];
    std::string text;
    if (line.address) {
        // The cast wraps the address of a further row: a line at $FFFE shows its second row at
        // $0003.
        std::snprintf(head, sizeof head, "%04X  ", static_cast<unsigned>(static_cast<uint16_t>(*line.address + first)));
        text = head;
    } else {
        text = "      ";
    }
    for (std::size_t k = 0; k < BYTES_PER_ROW; ++k) {
        if (first + k < line.bytes.size())
            std::snprintf(head, sizeof head, "%02X ", line.bytes[first + k]);
        else
            std::snprintf(head, sizeof head, "   ");
        text += head;
    }
    if (!with_source) {
        text.erase(text.find_last_not_of(' ') + 1);
        return text + "\n";
    }
    std::snprintf(head, sizeof head, " %-7s%6u  ", line.cycles.c_str(), line.line);
    return text + head + line.text + "\n";
}

}  // namespace

std::string listing_text(const Assembly& assembly) {
    std::string text;
    for (const ListedLine& line : assembly.listing) {
        text += listing_row(line, 0, true);
        // Twelve bytes give rows starting at 0, 5 and 10; the first is already printed above.
        for (std::size_t first = BYTES_PER_ROW; first < line.bytes.size(); first += BYTES_PER_ROW)
            text += listing_row(line, first, false);
    }
    text += "\nSymbols:\n";
    return text + symbols_text(assembly.symbols);
}

std::string symbols_text(const std::map<std::string, int32_t>& symbols) {
    std::string text;
    char value[16];
    for (const auto& [name, number] : symbols) {
        // Only the low 16 bits are shown, so -1 prints as $FFFF.
        std::snprintf(value, sizeof value, " EQU $%04X\n", static_cast<unsigned>(static_cast<uint16_t>(number)));
        text += name + value;
    }
    return text;
}
