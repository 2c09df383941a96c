/*
 * Digits gather in an unsigned number, where excess wraps without undefined behaviour: 4294967297
 * gives 1, and -2147483648 comes out exact.
 */
#include "monitor/parse_decimal.h"

int32_t parse_decimal(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    uint32_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) magnitude = magnitude * 10 + static_cast<uint32_t>(*text - '0');
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}
