/*
 * Two small devices work directly on the bytes of machine.memory, so what a run did to them shows
 * when the images are compared.
 */
#include "support/board_map.h"

#include "cpu/machine_state.h"
#include "cpu/memory_map.h"

uint8_t CountingDevice::read(uint16_t address) { return machine.memory[address]++; }
void CountingDevice::write(uint16_t address, uint8_t value) { machine.memory[address] = static_cast<uint8_t>(~value); }
uint8_t CountingDevice::peek(uint16_t address) const { return machine.memory[address]; }

uint8_t TestRom::read(uint16_t address) { return machine.memory[address]; }
uint8_t TestRom::peek(uint16_t address) const { return machine.memory[address]; }

BoardMap::BoardMap() {
    // Both bounds are inclusive: STACK_COUNTER + 7 is $0807, the last of eight bytes.
    map_device(STACK_COUNTER, STACK_COUNTER + 7, counter_);
    map_device(COUNTER, COUNTER + 1, counter_);
    map_device(ROM, ROM + 0xFFF, rom_);
    map_device(HIGH_COUNTER, HIGH_COUNTER + 3, counter_);
    map_device(HIGH_ROM, HIGH_ROM + 0xF, rom_);
}

BoardMap::~BoardMap() { map_specified_devices(); }
