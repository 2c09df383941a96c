#pragma once
#include <string>

#include "harness/terminal_session.h"

// The terminal types that people get by default, whose descriptions name
// different keys: xterm's; the one that tmux and screen set; and a VT220,
// which knows fewer keys and names Ctrl-H for Backspace while terminals send
// DEL. libvterm plays all three.
inline constexpr const char* common_terminal_types[] = {"xterm-256color", "screen", "vt220"};

// Options for a session under the terminal type.
TerminalSession::Options terminal_type_options(const std::string& type);
// The type's letters and digits, for test names.
std::string terminal_type_test_name(const std::string& type);
