#pragma once
#include <cstdint>

// A device serves one or more regions of the 6809's address space. read and
// write are the processor's accesses, with their side effects; peek gives
// the byte a read would give without any side effect, for the disassembler,
// the dumps and the listings. Addresses are the full 16-bit ones, so a device
// that is mirrored masks them itself.
class Device {
public:
    virtual ~Device() = default;
    virtual uint8_t read(uint16_t address) = 0;
    virtual void write(uint16_t address, uint8_t value) = 0;
    virtual uint8_t peek(uint16_t address) const = 0;
    // True when a read is exactly the byte of the memory image at that
    // address with no side effect (ROM), so that the fast paths may read the
    // image directly and only writes go out of line.
    virtual bool reads_plain_memory() const { return false; }
};

// Where the display side effects go: the screen draws them on the terminal,
// batch mode and the tests keep them in a buffer. The meanings are those of
// the display area: goto to a 0-based position (outside the area leaves the
// cursor alone), write one byte (7 bell, 8 backspace, 10 line feed keeping
// the column, 13 carriage return, anything else drawn with wrap and scroll),
// delete the top line (cursor to the top-left corner), clear.
class Display {
public:
    virtual ~Display() = default;
    virtual void goto_position(int column, int row) = 0;
    virtual void write(uint8_t ch) = 0;
    virtual void delete_top_line() = 0;
    virtual void clear() = 0;
};
