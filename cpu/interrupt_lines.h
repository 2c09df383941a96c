#pragma once
#include <cstdint>

// The processor's three interrupt inputs as the devices drive them. IRQ and
// FIRQ are levels: every source holds its own bit while it pulls the line, so
// that one source letting go leaves the others' requests standing. NMI is an
// edge: a request stays until the processor takes it. The run loops look at
// any() between instructions, one load and test, so that a machine whose
// lines are all quiet runs at full speed.
struct InterruptLines {
    uint8_t irq = 0;
    uint8_t firq = 0;
    bool nmi = false;
    bool any() const { return (irq | firq) != 0 || nmi; }
};

inline InterruptLines interrupt_lines;

enum class Line : uint8_t { irq, firq, nmi };

// The sources, one bit each on a level line.
enum : uint8_t {
    SOURCE_ACIA = 0x01,
    SOURCE_TIMER = 0x02,
    SOURCE_HELD = 0x04,   // a line held by the user until released
    SOURCE_PULSE = 0x08,  // a line raised by the user for one instruction boundary
};

// One device's output to one line. On NMI a source's change from quiet to
// pulling makes the edge.
class LineOutput {
public:
    LineOutput(Line line, uint8_t source) : line_(line), source_(source) {}

    void drive(bool pulling) {
        switch (line_) {
            case Line::irq: set_bit(interrupt_lines.irq, pulling); break;
            case Line::firq: set_bit(interrupt_lines.firq, pulling); break;
            case Line::nmi:
                if (pulling && !nmi_pulled_) interrupt_lines.nmi = true;
                nmi_pulled_ = pulling;
                break;
        }
    }

private:
    void set_bit(uint8_t& level, bool pulling) {
        level = static_cast<uint8_t>(pulling ? level | source_ : level & ~source_);
    }
    Line line_;
    uint8_t source_;
    bool nmi_pulled_ = false;
};
