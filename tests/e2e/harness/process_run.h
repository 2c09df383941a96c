#pragma once
#include <string>
#include <vector>

// The real morva binary run as a plain process: standard input from an
// empty pipe, standard output and error read through pipes, no terminal.
// For what it prints and its status before it takes a terminal.
struct ProcessResult {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string output;
    std::string errors;
};

// What the process gets besides its arguments.
struct ProcessInput {
    std::string directory;  // empty: the test's own
    std::string input;      // written to standard input, which is then closed
    bool without_term = false;  // TERM taken out of the environment
    int timeout_ms = 5000;
};

// Runs morva with the arguments in the directory (empty: the test's own);
// a program still running after the timeout is killed.
ProcessResult run_morva(const std::vector<std::string>& arguments, const std::string& directory = "",
                        int timeout_ms = 5000);
ProcessResult run_morva(const std::vector<std::string>& arguments, const ProcessInput& process);
// The same, with SIGTERM sent once standard output holds the text (as a
// build's timeout would end a script that hangs).
ProcessResult run_morva(const std::vector<std::string>& arguments, const ProcessInput& process,
                        const std::string& terminate_on_output);
