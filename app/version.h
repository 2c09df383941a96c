#pragma once

// The program's name and version, for --version, --help and the title
// screen's version box ("Version 1.0").
constexpr const char* PROGRAM_NAME = "morva";
constexpr const char* PROGRAM_VERSION = "1.0";
