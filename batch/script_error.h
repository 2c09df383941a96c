#pragma once
#include <string>

// A script line that cannot be carried out: the script stops and the message
// is reported against the line.
struct ScriptError {
    std::string message;
};
