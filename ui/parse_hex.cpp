#include "ui/parse_hex.h"

int hex_digit_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

uint16_t parse_hex(const char* text) {
    uint16_t value = 0;
    for (; *text; ++text) {
        int digit = hex_digit_value(*text);
        if (digit >= 0) value = static_cast<uint16_t>(value << 4 | digit);
    }
    return value;
}
