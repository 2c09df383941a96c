/*
 * Converts one hexadecimal digit of either case; 'B' gives 1 + 10 = 11.
 */
#include "formats/hex_digit.h"

int hex_digit_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}
