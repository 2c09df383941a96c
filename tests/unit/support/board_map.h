#pragma once
#include <cstdint>

#include "cpu/device.h"

// A device whose reads have a side effect kept in the image, so that two runs
// from one image agree only when they made the same reads: a read gives the
// byte there and then counts it up; a write stores the value's complement;
// a peek gives the byte and changes nothing.
class CountingDevice final : public Device {
public:
    uint8_t read(uint16_t address) override;
    void write(uint16_t address, uint8_t value) override;
    uint8_t peek(uint16_t address) const override;
};

// Reads are the image's bytes; writes change nothing.
class TestRom final : public Device {
public:
    uint8_t read(uint16_t address) override;
    void write(uint16_t, uint8_t) override {}
    uint8_t peek(uint16_t address) const override;
    bool reads_plain_memory() const override { return true; }
};

// While it lives, the specified machine with devices below the I/O page: a
// counting device at $0800-$0807 (where the random programs keep their
// stack), at $A000-$A001 and at $FEE8-$FEEB (among the programs placed near
// the I/O page), a ROM over $3000-$3FFF and $FEF0-$FEFF; the specified
// machine again after.
class BoardMap {
public:
    BoardMap();
    ~BoardMap();
    BoardMap(const BoardMap&) = delete;
    BoardMap& operator=(const BoardMap&) = delete;

    static constexpr uint16_t COUNTER = 0xA000;
    static constexpr uint16_t STACK_COUNTER = 0x0800;
    static constexpr uint16_t ROM = 0x3000;
    static constexpr uint16_t HIGH_COUNTER = 0xFEE8;
    static constexpr uint16_t HIGH_ROM = 0xFEF0;

private:
    CountingDevice counter_;
    TestRom rom_;
};
