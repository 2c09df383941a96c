#pragma once
#include <cstdint>

// The whole simulated 6809. Every register lives in an unsigned 16-bit word;
// the 8-bit ones always hold 0 to 255. D is a * 256 + b and is not stored.
struct MachineState {
    uint16_t cc = 0;
    uint16_t a = 0;
    uint16_t b = 0;
    uint16_t dp = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t u = 0;
    uint16_t s = 0;
    uint16_t pc = 0;
    int32_t total_cycles = 0;
    uint16_t instruction_cycles = 0;
    uint16_t key_latch = 0;
    uint16_t key_ready = 0;
    uint8_t* memory = nullptr;       // 65,536 bytes, allocated at start-up
    uint8_t vector_shadow[16] = {};  // backs $FFF0-$FFFF
};

extern MachineState machine;

// Condition-code bits.
enum : uint16_t {
    CC_E = 0x80,
    CC_F = 0x40,
    CC_H = 0x20,
    CC_I = 0x10,
    CC_N = 0x08,
    CC_Z = 0x04,
    CC_V = 0x02,
    CC_C = 0x01,
};

constexpr int MEMORY_SIZE = 65536;
