#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/curses.h"

// The address fields of the prompts. Without labels they take what each
// command gives them and every text reads as parse_hex reads it. With labels
// known a field takes a long label or LABEL+OFFSET, its text scrolling in the
// field, which keeps its size; a text that is neither a label, a label with a
// hexadecimal offset (LABEL+HEX, LABEL-HEX) nor hexadecimal (digits, with $
// and blanks) names no address and is refused.

// The capacity of an address field whose command gives it this one.
int address_capacity(int capacity);

// The address the text names; none when it names none.
std::optional<uint16_t> typed_address(const std::string& text);

// Tells that a text names no address: "Unknown label !!" (without " !!" in
// a box too narrow for it) in reverse video over the row, padded to the
// box's inner width, with the bell, for two seconds; then closes the box.
void refuse_address(WINDOW* box, int row);
