/*
 * Handles the accesses that the inline mem_read and mem_write turn away: the I/O page, the vector
 * shadow and, while write_limit is lowered, watched plain memory. Device registers act when
 * touched, and their last value also stays in the memory image. The column and row registers are
 * plain storage that a later write to the output register reads back as its position.
 */
#include "cpu/memory_map.h"

#include "cpu/key_wait.h"
#include "cpu/stack.h"
#include "cpu/write_watch.h"
#include "platform/console.h"

namespace {

constexpr uint16_t DISPLAY_OUTPUT = 0xFF00;
constexpr uint16_t DISPLAY_COLUMN = 0xFF01;
constexpr uint16_t DISPLAY_ROW = 0xFF02;
constexpr uint16_t DISPLAY_DELETE_TOP_LINE = 0xFF03;
constexpr uint16_t DISPLAY_CLEAR = 0xFF04;
constexpr uint16_t KEYBOARD_STATUS = 0xFF08;
constexpr uint16_t KEYBOARD_DATA = 0xFF09;
constexpr uint16_t VECTOR_AREA = 0xFFF0;

void goto_output_position() { console_goto(mem_read(DISPLAY_COLUMN), mem_read(DISPLAY_ROW)); }

}  // namespace

uint16_t write_limit = IO_PAGE;
uint16_t plain_push_bound = IO_PAGE - (MOST_STACKED_BYTES - 1);

void set_write_limit(uint16_t limit) {
    write_limit = limit;
    // With the limit at $FF00 the bound is $FEF5: sp = $FF00 gives $FEF4 and passes, sp = $FF01
    // gives $FEF5 and does not.
    plain_push_bound = static_cast<uint16_t>(limit >= MOST_STACKED_BYTES ? limit - (MOST_STACKED_BYTES - 1) : 0);
}

uint8_t mem_read_high(uint16_t address) {
    if (address >= VECTOR_AREA) return machine.vector_shadow[address - VECTOR_AREA];
    switch (address) {
        case KEYBOARD_STATUS:
            machine.memory[address] = static_cast<uint8_t>(machine.key_ready);
            if (machine.key_ready == 0 && key_wait_note.noting) key_wait_note.seen = true;
            break;
        case KEYBOARD_DATA:
            machine.memory[address] = static_cast<uint8_t>(machine.key_latch);
            // Taking the key clears only the ready flag, so a second read gives the same code
            // again.
            machine.key_ready = 0;
            break;
        default:
            break;
    }
    return machine.memory[address];
}

uint8_t mem_peek(uint16_t address) {
    if (address < IO_PAGE) return machine.memory[address];
    if (address >= VECTOR_AREA) return machine.vector_shadow[address - VECTOR_AREA];
    if (address == KEYBOARD_STATUS) return static_cast<uint8_t>(machine.key_ready);
    if (address == KEYBOARD_DATA) return static_cast<uint8_t>(machine.key_latch);
    return machine.memory[address];
}

void mem_write_high(uint16_t address, uint8_t value) {
    note_if_watched(address);
    // Reached only while write_limit lies below $FF00; the byte is then stored as usual.
    if (address < IO_PAGE) {
        machine.memory[address] = value;
        return;
    }
    if (address >= VECTOR_AREA) {
        machine.vector_shadow[address - VECTOR_AREA] = value;
        return;
    }
    switch (address) {
        case DISPLAY_OUTPUT:
            display_put_char(mem_read(DISPLAY_COLUMN), mem_read(DISPLAY_ROW), value);
            break;
        case DISPLAY_DELETE_TOP_LINE:
            console_delete_top_line();
            // Puts the console cursor back at the position held in the column and row registers.
            goto_output_position();
            break;
        case DISPLAY_CLEAR:
            console_clear();
            break;
        default:
            break;
    }
    machine.memory[address] = value;
}

uint16_t mem_read_word_high(uint16_t address) {
    // The high byte is read first, in a statement of its own, because reads can have side effects:
    // a word read at $FF08 must fetch the status before the data read clears it. At $FFFF the low
    // byte comes from address 0.
    const unsigned high = mem_read(address);
    return static_cast<uint16_t>(high << 8 | mem_read(static_cast<uint16_t>(address + 1)));
}

// The console leaves its cursor alone for a position outside the display
// area, so output there continues after the previous character.
void display_put_char(int column, int row, uint8_t ch) {
    console_goto(column, row);
    console_write(ch);
}
