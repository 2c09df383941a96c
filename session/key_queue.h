#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "cpu/machine_state.h"

// Keys given to the simulated keyboard ahead of time: the next one is
// latched (key_latch, key_ready 1) whenever the 6809 has read the last.
class KeyQueue {
public:
    // Queues the keys; the first is latched at once when nothing is latched.
    void queue(const std::vector<uint8_t>& keys) {
        keys_.insert(keys_.end(), keys.begin(), keys.end());
        feed();
    }
    // Latches the next key if the 6809 has taken the latched one.
    void feed() {
        if (machine.key_ready == 0 && !keys_.empty()) latch_next();
    }
    void latch_next() {
        machine.key_latch = keys_.front();
        machine.key_ready = 1;
        keys_.pop_front();
    }
    // Takes the keys back: the latched one, if the 6809 has not read it,
    // then the queued ones, in order.
    std::vector<uint8_t> take_all() {
        if (machine.key_ready != 0) keys_.push_front(static_cast<uint8_t>(machine.key_latch));
        machine.key_ready = 0;
        std::vector<uint8_t> keys(keys_.begin(), keys_.end());
        keys_.clear();
        return keys;
    }
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }

private:
    std::deque<uint8_t> keys_;
};
