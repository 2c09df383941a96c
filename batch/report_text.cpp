/*
 * Turns script text into text that a report format can carry. printable_text does the groundwork,
 * and xml_text and yaml_quoted loop over its result, so they deal only with the characters their
 * own format reserves. place_text stands apart and works on a script position.
 */
#include "batch/report_text.h"

#include <cstdio>

#include "batch/script_results.h"
#include "batch/utf8_text.h"

std::string printable_text(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8_sequence_length(byte);
        if (byte >= 0x20 && byte < 0x7F) {
            result += text[at++];
        } else if (length && utf8_character(text, at, length) >= 0xA0) {
            result += text.substr(at, length);
            at += length;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            result += hex;
            ++at;
        }
    }
    return result;
}

std::string xml_text(std::string_view text) {
    std::string result;
    for (char ch : printable_text(text)) {
        switch (ch) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default: result += ch;
        }
    }
    return result;
}

std::string yaml_quoted(std::string_view text) {
    std::string result = "\"";
    for (char ch : printable_text(text)) {
        // The backslash of an escape is doubled too: a newline byte, \x0A by now, goes out as
        // \\x0A, which YAML reads as those four characters.
        if (ch == '"' || ch == '\\') result += '\\';
        result += ch;
    }
    return result + "\"";
}

std::string place_text(const ScriptPlace& place) {
    return place.line ? place.file + ':' + std::to_string(place.line) : place.file;
}
