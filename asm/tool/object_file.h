#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assembly.h"

enum class ObjectFormat { s_records, intel_hex, binary };

// The format an output file's name asks for: .s19 .s1 .srec .mot give
// S-records, .hex .ihx .ihex Intel HEX, anything else a raw image.
ObjectFormat format_for_name(const std::string& name);

// The program's bytes in the format. S-records carry the header in S0 and
// the start address (or $0000) in S9; a raw image runs from the lowest to the
// highest address stored, gaps filled with $00.
std::string object_text(ObjectFormat format, const Assembly& assembly, std::string_view header);
