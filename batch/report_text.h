#pragma once
#include <string>
#include <string_view>

// Texts from a script (test names, expected and found values) made fit for
// the reports that CI systems read.

// Every byte that is neither a printable ASCII character nor part of a
// well-formed UTF-8 character written as \xHH, so that any reader takes it.
std::string printable_text(std::string_view text);

// Printable, and with & < > " ' as XML's entities.
std::string xml_text(std::string_view text);

// Printable, in double quotes as YAML reads them.
std::string yaml_quoted(std::string_view text);

// "FILE:LINE", or FILE alone for line 0.
struct ScriptPlace;
std::string place_text(const ScriptPlace& place);
