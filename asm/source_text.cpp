/*
 * Copies text into one case, byte by byte; the unsigned char cast matters because tolower and
 * toupper are undefined for other negative values.
 */
#include "asm/source_text.h"

#include <cctype>

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

std::string upper_case(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}
