#include "cpu/devices/acia.h"

#include "cpu/key_wait.h"

uint8_t Acia::status() const {
    if (in_reset()) return 0;
    uint8_t bits = TDRE;
    if (!received_.empty()) bits |= RDRF;
    const bool receive_request = (control_ & RECEIVE_INTERRUPT) && (bits & RDRF);
    const bool transmit_request = (control_ & TRANSMIT_CONTROL) == TRANSMIT_INTERRUPT;
    if (receive_request || transmit_request) bits |= IRQ;
    return bits;
}

uint8_t Acia::peek(uint16_t address) const {
    if ((address & 1) == 0) return status();
    return received_.empty() ? last_read_ : received_.front();
}

// Reading the receive register takes its byte and lets the next one in. A
// second status read in a row that finds nothing received is a wait for a
// key, as a read of the keyboard status is (cpu/key_wait.h); one read alone
// may be a look at the transmitter before a byte goes out.
uint8_t Acia::read(uint16_t address) {
    const uint8_t value = peek(address);
    const bool status_empty = (address & 1) == 0 && received_.empty();
    if (status_empty && polled_empty_ && key_wait_note.noting) key_wait_note.seen = true;
    polled_empty_ = status_empty;
    if ((address & 1) && !received_.empty() && !in_reset()) {
        last_read_ = received_.front();
        received_.pop_front();
        update_line();
    }
    return value;
}

// A master reset clears the status; bytes already sent to the receive side
// stay queued and reach the program once it has set the chip up, so that
// keys typed ahead of a program's start are not lost. A byte written while
// the transmitter is held in reset goes nowhere.
void Acia::write(uint16_t address, uint8_t value) {
    polled_empty_ = false;
    if (address & 1) {
        if (!in_reset()) display_.write(value);
    } else {
        control_ = value;
    }
    update_line();
}

void Acia::receive(uint8_t byte) {
    received_.push_back(byte);
    update_line();
}
