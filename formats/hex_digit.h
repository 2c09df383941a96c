#pragma once

// 0-15 for a hexadecimal digit, -1 for any other character.
int hex_digit_value(char ch);
