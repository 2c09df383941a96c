/*
 * Accumulates hex digits from left to right; text without any gives 0.
 */
#include "ui/parse_hex.h"

uint16_t parse_hex(const char* text) {
    uint16_t value = 0;
    for (; *text; ++text) {
        int digit = hex_digit_value(*text);
        // The cast drops the oldest digit: 0x1234 followed by 5 gives 0x2345.
        if (digit >= 0) value = static_cast<uint16_t>(value << 4 | digit);
    }
    return value;
}
