/*
 * Turns a terminal type into session options, where its TERM replaces the default, and into a name
 * fit for a test.
 */
#include "harness/terminal_types.h"

#include <cctype>

TerminalSession::Options terminal_type_options(const std::string& type) {
    TerminalSession::Options options;
    options.environment = {"TERM=" + type};
    return options;
}

// GoogleTest does not accept a hyphen in a parameter's name: xterm-256color becomes xterm256color.
std::string terminal_type_test_name(const std::string& type) {
    std::string name;
    for (char ch : type)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}
