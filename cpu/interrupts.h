#pragma once
#include <cstdint>
#include <optional>

#include "cpu/interrupt_lines.h"

// The chip's reset and its answer to the interrupt lines, by the data sheet.
// The core never waits: a CWAI or SYNC leaves the processor in a wait that
// the run loop keeps until take_interrupt ends it.

enum class ProcessorWait : uint8_t { none, sync, cwai };

struct InterruptState {
    ProcessorWait wait = ProcessorWait::none;
    // On a machine with interrupt lines CWAI stacks the state and waits;
    // on the specified machine nothing could ever end the wait, so CWAI
    // stays where it is and runs again.
    bool wired = false;
    // NMI is ignored from reset until S is first loaded. A load is seen as
    // S differing from its value at reset, so that no executor pays for the
    // test; a first load of the very value S had at reset is not seen.
    bool nmi_armed = true;
    uint16_t s_at_reset = 0;

    bool waiting() const { return wait != ProcessorWait::none; }
};

inline InterruptState interrupt_state;

// The entry cycles: the whole sequence from the instruction boundary to the
// first opcode fetch of the handler. After a CWAI the state is already
// stacked and only the vector fetch and its dead cycles remain.
constexpr unsigned IRQ_ENTRY_CYCLES = 19;
constexpr unsigned NMI_ENTRY_CYCLES = 19;
constexpr unsigned FIRQ_ENTRY_CYCLES = 10;
constexpr unsigned ENTRY_AFTER_CWAI_CYCLES = 7;

constexpr uint16_t FIRQ_VECTOR = 0xFFF6;
constexpr uint16_t IRQ_VECTOR = 0xFFF8;
constexpr uint16_t NMI_VECTOR = 0xFFFC;
constexpr uint16_t RESET_VECTOR = 0xFFFE;

// The reset sequence: CC = $50 (I and F set, the rest clear), DP = 0, pc from
// $FFFE/$FFFF, no wait, NMI disarmed, any NMI edge forgotten. The other
// registers keep their values, as the chip leaves them undefined.
void reset_processor();

// CWAI's own sequence, after its two bytes: CC := CC AND mask, E set, the
// entire state stacked; then the wait.
void enter_cwai_wait(uint8_t mask);

// At an instruction boundary: ends a SYNC wait when any line is active, and
// takes the interrupt of highest priority (NMI, FIRQ, IRQ) that its mask
// allows, with instruction_cycles set to the entry's cycles. The line taken,
// or none; in a wait that nothing ends, none and the wait stays.
std::optional<Line> take_interrupt();
