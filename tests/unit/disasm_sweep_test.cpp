#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpu/machine_state.h"
#include "disasm/listing_line.h"

namespace {

// fits reports whether a text ends inside its field, so a line that ran
// over its capacity shows up even where the overrun stays inside the record.
template <std::size_t N>
bool fits(const char (&text)[N]) {
    return std::memchr(text, '\0', N) != nullptr;
}

// Every start address of a random image: every byte sequence a listing can
// meet, with wrap past $FFFF at the top.
TEST(DisasmSweep, EveryWindowOfARandomImageKeepsWithinCapacities) {
    MachineState saved = machine;
    std::vector<uint8_t> image(MEMORY_SIZE);
    std::mt19937 random(6809);
    for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
    machine.memory = image.data();
    std::vector<uint8_t> before = image;

    int failures = 0;
    for (int address = 0; address < MEMORY_SIZE && failures < 10; ++address) {
        const ListingLine line = disassemble_instruction(machine.memory, static_cast<uint16_t>(address));
        char start[16];
        std::snprintf(start, sizeof start, "%04X:     ", address);
        bool sound = fits(line.address_codes) && fits(line.mnemonic) && fits(line.operand) &&
                     fits(line.cycles_text) && line.length >= 1 && line.length <= 5 &&
                     std::strlen(line.address_codes) == 10 + 3u * line.length &&
                     std::strncmp(line.address_codes, start, 10) == 0 && line.mnemonic[0] != '\0' &&
                     (line.cycles_text[0] == '~' || std::strcmp(line.cycles_text, "??") == 0);
        if (!sound) {
            ++failures;
            ADD_FAILURE() << "line at " << start << ": " << std::string(line.address_codes, sizeof line.address_codes);
        }
    }
    EXPECT_EQ(image, before);
    machine = saved;
}

}  // namespace
