/*
 * Copies raw bytes from a file into simulated memory and from memory into a vector, with 16-bit
 * addresses that wrap.
 */
#include "files/program_image.h"

#include "cpu/memory_map.h"

bool load_image(InputFile& file, uint16_t start) {
    uint16_t address = start;
    long long remaining = file.length();
    unsigned char buffer[4096];
    while (remaining > 0) {
        long got = file.read(buffer, remaining < static_cast<long long>(sizeof buffer)
                                         ? static_cast<std::size_t>(remaining)
                                         : sizeof buffer);
        if (got < 0) return false;
        // A file that has become shorter since it was opened ends the load early, still as a
        // success.
        if (got == 0) break;
        for (long i = 0; i < got; ++i) mem_write(address++, buffer[i]);
        remaining -= got;
    }
    return true;
}

std::vector<uint8_t> read_image(uint16_t start, uint16_t end) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<uint16_t>(end - start + 1));
    // The end is compared in 16 bits: $FFFE to $0001 gives four bytes, while $0000 to $FFFF gives
    // none, as end + 1 is the start again.
    for (uint16_t address = start; address != static_cast<uint16_t>(end + 1); ++address)
        bytes.push_back(mem_read(address));
    return bytes;
}
