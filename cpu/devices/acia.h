#pragma once
#include <cstdint>
#include <deque>

#include "cpu/device.h"
#include "cpu/interrupt_lines.h"

// A 6850 ACIA: two registers, mirrored through the device's whole region by
// the lowest address bit. Register 0 is the control register to write and
// the status register to read (the control register cannot be read back,
// as on the chip); register 1 is the transmit data register to write and the
// receive data register to read.
//
// Transmission takes no time, so the transmit register is always empty once
// the chip is out of master reset, and every byte written goes to the
// display at once. Received bytes wait in order: the first sits in the
// receive register (RDRF) until the 6809 reads it, and the next moves in
// behind it, so that no byte is lost and the overrun bit never sets.
class Acia : public Device {
public:
    // Control bits.
    static constexpr uint8_t MASTER_RESET = 0x03;        // counter divide bits both set
    static constexpr uint8_t TRANSMIT_CONTROL = 0x60;    // RTS, transmit interrupt, break
    static constexpr uint8_t TRANSMIT_INTERRUPT = 0x20;  // transmit control 01: RTS low, interrupt on
    static constexpr uint8_t RECEIVE_INTERRUPT = 0x80;
    // Status bits.
    static constexpr uint8_t RDRF = 0x01;
    static constexpr uint8_t TDRE = 0x02;
    static constexpr uint8_t IRQ = 0x80;

    Acia(Display& display, LineOutput output) : display_(display), output_(output) {}

    uint8_t read(uint16_t address) override;
    void write(uint16_t address, uint8_t value) override;
    uint8_t peek(uint16_t address) const override;

    // A byte arriving at the receive side, from the keyboard or a script.
    void receive(uint8_t byte);
    // Bytes received and not yet read by the 6809, the one in the register included.
    std::size_t waiting() const { return received_.size(); }
    // The control value last written (the chip starts held in master reset).
    uint8_t control() const { return control_; }
    bool in_reset() const { return (control_ & MASTER_RESET) == MASTER_RESET; }

private:
    uint8_t status() const;
    void update_line() { output_.drive(status() & IRQ); }

    Display& display_;
    LineOutput output_;
    uint8_t control_ = MASTER_RESET;
    uint8_t last_read_ = 0;  // what the receive register holds once read, until the next byte
    std::deque<uint8_t> received_;
    bool polled_empty_ = false;  // the last access was a status read that found nothing received
};
