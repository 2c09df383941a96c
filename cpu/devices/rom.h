#pragma once
#include <cstdint>

#include "cpu/device.h"

// Read-only memory over the memory image: reads are the image's bytes, with
// no side effect, and the 6809's writes change nothing. Each write is
// counted, with the address of the last one, so that a run can stop on it.
// Loaders fill ROM through the image, not through write.
class Rom : public Device {
public:
    explicit Rom(const uint8_t* image) : image_(image) {}

    uint8_t read(uint16_t address) override { return image_[address]; }
    void write(uint16_t address, uint8_t) override {
        ++writes_;
        last_written_ = address;
    }
    uint8_t peek(uint16_t address) const override { return image_[address]; }
    bool reads_plain_memory() const override { return true; }

    uint64_t writes() const { return writes_; }
    uint16_t last_written() const { return last_written_; }

private:
    const uint8_t* image_;
    uint64_t writes_ = 0;
    uint16_t last_written_ = 0;
};
