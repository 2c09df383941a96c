#pragma once
#include <cstdint>

#include "cpu/device.h"
#include "cpu/interrupt_lines.h"

// A periodic timer: every period cycles of the E clock it ticks and pulls
// its interrupt line until the 6809 acknowledges the tick by writing any
// value to its register. Reading the register has no side effect: bit 7 is
// set while a tick waits to be acknowledged. A tick that comes while the
// last one is still waiting is not counted twice.
class Timer : public Device {
public:
    static constexpr uint8_t TICK = 0x80;

    Timer(LineOutput output, uint32_t period) : output_(output), period_(period), left_(period) {}

    uint8_t read(uint16_t address) override { return peek(address); }
    void write(uint16_t address, uint8_t value) override;
    uint8_t peek(uint16_t) const override { return pending_ ? TICK : 0; }

    // Lets cycles of the E clock pass.
    void advance(uint64_t cycles);
    // Cycles until the next tick, at least 1.
    uint32_t cycles_to_tick() const { return left_; }
    uint32_t period() const { return period_; }
    bool pending() const { return pending_; }

private:
    LineOutput output_;
    uint32_t period_;
    uint32_t left_;
    bool pending_ = false;
};
