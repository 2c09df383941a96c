#pragma once
#include <cstdint>

#include "cpu/device.h"
#include "cpu/machine_state.h"

// Read-only memory over the memory image (the machine's, whichever is
// allocated): reads are the image's bytes, with no side effect, and the
// 6809's writes change nothing. Each write is
// counted, with the address of the last one, so that a run can stop on it.
// Loaders fill ROM through the image, not through write.
class Rom : public Device {
public:
    uint8_t read(uint16_t address) override { return machine.memory[address]; }
    void write(uint16_t address, uint8_t) override {
        ++writes_;
        last_written_ = address;
    }
    uint8_t peek(uint16_t address) const override { return machine.memory[address]; }
    bool reads_plain_memory() const override { return true; }

    uint64_t writes() const { return writes_; }
    uint16_t last_written() const { return last_written_; }

private:
    uint64_t writes_ = 0;
    uint16_t last_written_ = 0;
};
