#include "formats/program_image.h"

#include "cpu/memory_map.h"

// A loader fills ROM, which the 6809's writes leave alone, in the image
// under it; everything else takes the bytes as a store would.
void store_image(const uint8_t* bytes, std::size_t size, uint16_t start) {
    uint16_t address = start;
    for (std::size_t k = 0; k < size; ++k, ++address) {
        const Device* device = device_at(address);
        if (device && device->reads_plain_memory())
            machine.memory[address] = bytes[k];
        else
            mem_write(address, bytes[k]);
    }
}

std::vector<uint8_t> read_image(uint16_t start, uint16_t end) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<uint16_t>(end - start + 1));
    // Compares for inequality because end may lie below start: $FFFE to $0001 takes four bytes.
    // All 65536 cannot be selected, as that end is start - 1.
    for (uint16_t address = start; address != static_cast<uint16_t>(end + 1); ++address)
        bytes.push_back(mem_read(address));
    return bytes;
}
