/*
 * Counts cycles down to the next tick; several ticks in one call set pending_ once.
 */
#include "cpu/devices/timer.h"

void Timer::write(uint16_t, uint8_t) {
    pending_ = false;
    output_.drive(false);
}

void Timer::advance(uint64_t cycles) {
    if (cycles < left_) {
        left_ -= static_cast<uint32_t>(cycles);
        return;
    }
    // Keeps the phase: with period 10 and 3 left, 25 cycles leave 8.
    left_ = period_ - static_cast<uint32_t>((cycles - left_) % period_);
    pending_ = true;
    output_.drive(true);
}
